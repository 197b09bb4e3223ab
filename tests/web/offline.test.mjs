// The page as an app on a phone's home screen: the manifest and icons the
// browser reads, the service worker that lets the game start, play and save
// with no network after one visit, and a new build taken whole at the next
// visit, with the old build's cache deleted.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { describe, test } from "node:test";

import * as web from "./lib.mjs";

const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const root = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "..");

const shared = web.forEachFile();

function pngSize(bytes) {
  assert.equal(bytes.toString("latin1", 1, 4), "PNG");
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

async function fetchBytes(base, name) {
  const response = await fetch(`${base}/${name}`);
  assert.equal(response.status, 200, name);
  return Buffer.from(await response.arrayBuffer());
}

// Resolves once the service worker controls the page.
function controlled(page) {
  return page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
}

function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

function rebuilt(page) {
  return page.evaluate(() => document.querySelector("meta[name=build]") !== null);
}

// Polls `check` (a page function, awaited) until it answers true.
async function until(page, check, arg, what, seconds = 30) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    if (await page.evaluate(check, arg)) return;
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  assert.fail(`timed out waiting for ${what}`);
}

describe("installing", () => {
  test("the manifest names the game, a landscape fullscreen display, its colours and its icons", async () => {
    const context = await shared.browser.newContext(phone);
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    const cdp = await context.newCDPSession(page);
    const read = await cdp.send("Page.getAppManifest");
    assert.match(read.url, /manifest\.webmanifest$/);
    assert.deepEqual(read.errors, [], "the browser's manifest errors");

    const manifest = JSON.parse(read.data);
    assert.equal(manifest.name, "Dress-up");
    assert.ok(manifest.short_name && manifest.short_name.length <= 12, "a short name that fits under an icon");
    for (const relative of [manifest.start_url, manifest.scope]) {
      assert.ok(!/^[a-z]+:|^\//.test(relative), `${relative} is relative`);
    }
    assert.equal(manifest.display, "fullscreen");
    assert.ok(manifest.display_override.includes("standalone"), "standalone as the fallback");
    assert.equal(manifest.orientation, "landscape");
    for (const colour of [manifest.background_color, manifest.theme_color]) assert.match(colour, /^#[0-9a-f]{6}$/);

    const icons = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort();
    assert.deepEqual(icons, ["192x192 any", "512x512 any", "512x512 maskable"]);
    for (const icon of manifest.icons) assert.equal(pngSize(await fetchBytes(shared.server.base, icon.src)), icon.sizes);
    const apple = await page.evaluate(() => document.querySelector("link[rel=apple-touch-icon]").getAttribute("href"));
    assert.equal(pngSize(await fetchBytes(shared.server.base, apple)), "180x180");
    await context.close();
  });
});

describe("offline", () => {
  test("after one visit a reload with no network plays a cat to a saved picture", async () => {
    const context = await shared.browser.newContext(phone);
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    await controlled(page);
    assert.equal((await cacheNames(page)).length, 1, "one cache of this build");

    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.dressup !== undefined);
    await page.evaluate(() => window.dressup.ready);
    await web.playCatToDisplay(page);
    await web.tapPicture(page, "ui_button_save.png");
    await web.run(page, ["frames 5"]);
    assert.equal((await web.dump(page)).settings.PICTURE, 1, "PICTURE after an offline save");
    assert.deepEqual(page.errors, [], "console or page errors");
    await context.close();
  });

  test("a rebuilt page is taken whole at the next visit, and the old build's cache is deleted", async () => {
    // A copy of the built page, rebuilt below by changing one file.
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "dressup-sw-"));
    fs.cpSync(web.webDir, dir, { recursive: true });
    const copy = await web.startServer(dir);
    const context = await shared.browser.newContext(phone);
    try {
      const url = `${copy.base}/dressup.html?qa&size=960x640`;
      const page = await web.openPage(context, url);
      await controlled(page);
      const [first] = await cacheNames(page);

      const html = path.join(dir, "dressup.html");
      fs.writeFileSync(html, fs.readFileSync(html, "utf8").replace("<head>", '<head><meta name="build" content="rebuilt">'));
      execFileSync("cmake", [`-DDIR=${dir}`, "-P", path.join(root, "web", "make-sw.cmake")]);

      // The next visit still gets the old build whole, while the new one is
      // fetched beside it; once it is all in, the old cache goes.
      await page.reload();
      assert.equal(await rebuilt(page), false, "the old page while the new build comes in");
      await until(page, async (old) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] !== old;
      }, first, "the new build's cache alone");

      // The visit after gets the new build.
      await page.reload();
      await page.waitForFunction(() => window.dressup !== undefined);
      await page.evaluate(() => window.dressup.ready);
      assert.equal(await rebuilt(page), true, "the rebuilt page at the visit after");
      await web.run(page, ["wait 2", "tap @20000", "wait 1"]);
      assert.equal(web.mainLayerClass(await web.dump(page)), "Cat_SelectCatScene", "the new build plays");
      assert.deepEqual(page.errors, [], "console or page errors");
    } finally {
      await context.close();
      copy.stop();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});
