// The page's two builds of the program: a browser with WebAssembly SIMD128
// loads the SIMD build, one without it the plain build, and both draw the
// same frame to the byte.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";

import * as web from "./lib.mjs";

const shared = web.forEachFile();

// Plays the cat's first steps and returns the program's file and the
// frame's PNG bytes (software renderer, so the blend loop draws it).
async function play(withSimd) {
  const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
  if (!withSimd) await context.addInitScript(() => { WebAssembly.validate = () => false; });
  const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640&renderer=software`);
  await web.run(page, ["wait 1.5", "tap @20000", "wait 0.6", "tap @10003", "wait 0.6", "tap @70001", "wait 1",
    "shot /tmp/frame.png"]);
  const frame = Buffer.from(await page.evaluate(() => Array.from(window.dressup.readFile("/tmp/frame.png"))));
  const programs = await page.evaluate(() => performance.getEntriesByType("resource")
    .map((entry) => entry.name.split("/").pop()).filter((name) => name.endsWith(".wasm"))
    .map((name) => name.replace(/\.[0-9a-f]{16}\.wasm$/, ".wasm")));
  assert.deepEqual(page.errors, [], "console or page errors");
  await context.close();
  return { programs, frame };
}

test("a browser without SIMD plays the plain build, which draws the SIMD build's frame", async () => {
  const simd = await play(true);
  const plain = await play(false);
  assert.deepEqual(simd.programs, ["dressup.wasm"]);
  assert.deepEqual(plain.programs, ["dressup-scalar.wasm"]);
  assert.ok(simd.frame.length > 1000, "a frame");
  assert.ok(simd.frame.equals(plain.frame), "the two builds' frames differ");
});

// True when the program `name` (its script, which emcc writes with only the
// library functions the program imports) has memcpy call out to script.
async function copiesInScript(name) {
  return (await readFile(path.join(web.webDir, name), "utf8")).includes("function _emscripten_memcpy_big(");
}

test("the SIMD build copies memory inside the program; only the plain build hands long copies to script", async () => {
  assert.ok(await copiesInScript("dressup-scalar.js"), "the plain build has the C library's memcpy");
  assert.ok(!(await copiesInScript("dressup.js")), "the SIMD build's memcpy calls out to script");
});
