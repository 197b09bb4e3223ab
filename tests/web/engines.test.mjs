// The game in Chromium, Firefox and WebKit: one session an engine plays a
// cat to its display scene through the QA driver, saves with a real tap on
// the save button, reloads and keeps the count and the gallery's picture,
// then plays the cat again and mails: the page stays the game. No engine
// may show a console error or a page error.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { closeAll, engines, openEngine, startRecordingProxy } from "./engines.mjs";
import * as web from "./lib.mjs";

let server;
let recording;

before(async () => {
  server = await web.startServer();
  recording = await startRecordingProxy(server.base);
});
after(async () => {
  await closeAll();
  await recording?.stop();
  server?.stop();
});

// A real click (or touch, where the engine has touch) at the centre of the button showing `picture`.
async function tapButton(page, picture, how) {
  const point = await web.pagePoint(page, web.centreOf((await web.dump(page)).scene, { picture }));
  await (how === "touch" ? page.touchscreen.tap(...point) : page.mouse.click(...point));
  // In QA mode the game takes the input at its next frame; the host's
  // answers to what the tap started (the save's report) come a frame after
  // the command that started them.
  await web.run(page, ["frames 30", "frames 5"]);
}

describe("the three engines", () => {
  for (const engine of engines) test(engine, { timeout: 180000 }, async (t) => {
    const page = await openEngine(engine, { width: 960, height: 640 });
    try {
      // The recorder's proxy only where the driver cannot see the console.
      const base = engine === "webkit" ? recording.base : server.base;
      await page.load(`${base}/dressup.html?qa&size=960x640`);

      await t.test("a cat played to its display scene is saved with a real click", async () => {
        await web.playCatToDisplay(page);
        assert.equal(web.mainLayerClass(await web.dump(page)), "Cat_DisplayScene");
        await tapButton(page, "ui_button_save.png", "mouse");
        assert.equal((await web.dump(page)).settings.PICTURE, 1, "PICTURE after the save");
        assert.deepEqual(await page.evaluate(() => window.dressup.albumNames()), ["picture-0001.png"]);
        const downloads = await page.downloads(1);
        if (downloads) assert.deepEqual(downloads, ["picture-0001.png"], "the picture downloaded");
      });

      await t.test("a reload keeps the count and shows the picture in the gallery", async () => {
        await page.reloadGame();
        await web.run(page, ["wait 3"]);
        const start = await web.dump(page);
        assert.equal(start.settings.PICTURE, 1, "PICTURE after the reload");
        assert.ok(web.findNode(start.scene, (n) => n.tag === 8000), "the gallery's thumbnail of picture 0");
      });

      await t.test("Mail leaves the page playing", async () => {
        await web.playCatToDisplay(page);
        await tapButton(page, "ui_fxt2.png", "touch").catch((error) => assert.fail(`the page went away: ${error.message}`));
        // Time for a navigation the mail draft might start.
        await page.waitForTimeout(1500);
        const where = await page.evaluate(() => [location.protocol, location.pathname, typeof window.dressup]);
        assert.deepEqual(where, ["http:", "/dressup.html", "object"], "still the game's page");
        const display = await web.dump(page);
        assert.equal(web.mainLayerClass(display), "Cat_DisplayScene");
        const trace = await page.evaluate(() => window.dressup.trace());
        assert.equal(web.count(trace, { kind: "host", call: "shareByEmailWithFile", args: ["/data/screen.png"] }), 1, "mailed once");
      });

      assert.deepEqual(await page.pageErrors(), [], "console or page errors");
    } finally {
      await page.close();
    }
  });
});
