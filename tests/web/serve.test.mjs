// The page's server: precompressed twins sent by Accept-Encoding and only
// while fresh, validators that answer an unchanged file with a bodiless 304,
// and the cache lifetimes of the page, its service worker and hashed names.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import zlib from "node:zlib";

import * as web from "./lib.mjs";

const plain = Buffer.from("the program ".repeat(400));

async function get(base, name, headers = {}) {
  const response = await fetch(`${base}/${name}`, { headers });
  return { response, body: Buffer.from(await response.arrayBuffer()) };
}

describe("the page's server", () => {
  let dir;
  let server;
  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), "dressup-serve-"));
    for (const name of ["game.wasm", "dressup.html", "sw.js", "pack.0123456789abcdef.data"]) {
      fs.writeFileSync(path.join(dir, name), plain);
      fs.writeFileSync(path.join(dir, `${name}.gz`), zlib.gzipSync(plain));
      fs.writeFileSync(path.join(dir, `${name}.br`), zlib.brotliCompressSync(plain));
    }
    server = await web.startServer(dir);
  });
  after(() => {
    server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });

  // Read through node:http, which leaves the body as it was sent (fetch
  // would decode it).
  const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (b) => b };
  const cases = [
    { accept: "gzip, deflate, br", encoding: "br" },
    { accept: "gzip", encoding: "gzip" },
    { accept: "br;q=0, gzip;q=0.5", encoding: "gzip" },
    { accept: "identity", encoding: "none" },
  ];
  for (const { accept, encoding } of cases) {
    test(`Accept-Encoding "${accept}" gets ${encoding}`, async () => {
      const url = new URL(`${server.base}/game.wasm`);
      const response = await new Promise((resolve, reject) => {
        http.get({ host: url.hostname, port: url.port, path: url.pathname, headers: { "accept-encoding": accept } },
          (answer) => {
            const parts = [];
            answer.on("data", (part) => parts.push(part));
            answer.on("end", () => resolve({ headers: answer.headers, body: Buffer.concat(parts) }));
          }).on("error", reject);
      });
      assert.equal(response.headers["content-encoding"] || "none", encoding);
      assert.equal(response.headers["content-type"], "application/wasm");
      assert.equal(response.headers.vary, "Accept-Encoding");
      assert.equal(Number(response.headers["content-length"]), response.body.length);
      assert.deepEqual(decode[encoding](response.body), plain);
    });
  }

  test("a file changed after it was compressed is sent as it is now", async () => {
    const changed = Buffer.from("a newer program ".repeat(300));
    const file = path.join(dir, "game.wasm");
    fs.writeFileSync(file, changed);
    const later = new Date(Date.now() + 5000);
    fs.utimesSync(file, later, later);
    const { response, body } = await get(server.base, "game.wasm", { "accept-encoding": "br, gzip" });
    assert.equal(response.headers.get("content-encoding"), null);
    assert.deepEqual(body, changed);
  });

  test("an unchanged file revalidates to a bodiless 304, a changed one to the new bytes", async () => {
    const br = { "accept-encoding": "br" };
    const first = await get(server.base, "dressup.html", br);
    const tag = first.response.headers.get("etag");
    assert.match(tag, /^"[0-9a-f]+"$/);
    const again = await get(server.base, "dressup.html", { ...br, "if-none-match": tag });
    assert.equal(again.response.status, 304);
    assert.equal(again.body.length, 0);

    fs.writeFileSync(path.join(dir, "dressup.html.br"), zlib.brotliCompressSync(Buffer.from("rebuilt")));
    const changed = await get(server.base, "dressup.html", { ...br, "if-none-match": tag });
    assert.equal(changed.response.status, 200);
    assert.equal(changed.body.toString(), "rebuilt");
  });

  test("the page and its service worker are always revalidated, a hashed name kept for a year", async () => {
    const lifetimes = {};
    for (const name of ["dressup.html", "sw.js", "game.wasm", "pack.0123456789abcdef.data"]) {
      lifetimes[name] = (await get(server.base, name)).response.headers.get("cache-control");
    }
    assert.deepEqual(lifetimes, {
      "dressup.html": "no-cache", "sw.js": "no-cache", "game.wasm": "no-cache",
      "pack.0123456789abcdef.data": "public, max-age=31536000, immutable",
    });
  });
});

test("the built page's program, script and data are sent compressed and decode to the built files", async () => {
  const server = await web.startServer();
  try {
    for (const name of ["dressup.html", "dressup.js", "dressup.wasm", "dressup-scalar.wasm", "title.pack", "cat.pack", "packs.json", "sw.js"]) {
      const { response, body } = await get(server.base, name, { "accept-encoding": "br" });
      assert.equal(response.headers.get("content-encoding"), "br", name);
      assert.ok(body.equals(fs.readFileSync(path.join(web.webDir, name))), `${name} decodes to the built file`);
    }
  } finally {
    server.stop();
  }
});
