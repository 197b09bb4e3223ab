// The writable folder in the browser's storage under stress: two tabs of
// one browser, a write the browser refuses, and a store that never answers.
// No stored picture or count may be lost, and the page never stops answering.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import * as web from "./lib.mjs";

const shared = web.forEachFile();

const pictures = ["/data/0.png", "/data/1.png", "/data/2.png", "/data/3.png"];

async function picture(page) {
  return (await web.dump(page)).settings.PICTURE ?? 0;
}

// Asks the exit question and answers Yes: "play again" must follow.
async function quit(page) {
  await web.run(page, ["key back"]);
  await page.click("#exit-yes");
  await web.within(page.locator("#play-again").waitFor({ state: "visible" }), 10000, "play again");
}

describe("the stored folder", () => {
  test("two tabs never delete or replace each other's pictures", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, acceptDownloads: true });
    const url = `${shared.server.base}/dressup.html?qa&size=960x640`;
    const a = await web.openPage(context, url);
    await web.playCatToDisplay(a);
    await web.save(a);
    const b = await web.openPage(context, url);
    await web.save(a);
    await web.save(a);
    assert.equal(await picture(a), 3);
    const saved = await Promise.all(pictures.slice(0, 3).map((file) => web.digest(a, file)));

    assert.equal(b.lines.filter((line) => /in use in another tab/.test(line)).length, 1, b.lines.join("\n"));
    const told = await b.locator("#notice").textContent();
    assert.match(told, /another tab/);
    assert.equal(web.count(await b.evaluate(() => window.dressup.trace()), { kind: "host", call: "notice", args: [told] }), 1, "traced");
    await web.playCatToDisplay(b);
    await web.save(b);
    await quit(b);
    await quit(a);
    await a.close();
    await b.close();

    const c = await web.openPage(context, url);
    await web.run(c, ["wait 0.5"]);
    assert.equal(await picture(c), 3, "PICTURE as the first tab left it");
    assert.deepEqual(await Promise.all(pictures.slice(0, 3).map((file) => web.digest(c, file))), saved);
    assert.equal(c.lines.filter((line) => /another tab/.test(line)).length, 0, "the last tab owns the folder");
    for (const page of [a, b, c]) assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("a refused write is said once, the next write stores everything, and the page keeps answering", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, acceptDownloads: true });
    // A small quota for the origin, set before it stores anything (the
    // browser keeps the quota it first read) by a page that stays open.
    const keeper = await context.newPage();
    await keeper.route(`${shared.server.base}/keeper`, (route) => route.fulfill({ body: "" }));
    await keeper.goto(`${shared.server.base}/keeper`);
    const cdp = await context.newCDPSession(keeper);
    await cdp.send("Storage.overrideQuotaForOrigin", { origin: `${shared.server.base}/`, quotaSize: 4000000 });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640&storagelimit=3000`);
    await web.playCatToDisplay(page);
    await web.save(page);
    const first = await web.digest(page, pictures[0]);
    // Another database takes the room that is left.
    await page.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.open("filler", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("chunks");
      request.onsuccess = () => {
        const db = request.result;
        let n = 0;
        const more = () => {
          const tx = db.transaction("chunks", "readwrite");
          tx.objectStore("chunks").put(crypto.getRandomValues(new Uint8Array(65536)), n++);
          tx.oncomplete = () => (n < 200 ? more() : (db.close(), resolve()));
          tx.onabort = () => { db.close(); resolve(); };
        };
        more();
      };
    }));
    await web.within(web.save(page), 15000, "a save with the storage full");
    await web.within(web.save(page), 15000, "a second save with the storage full");
    const dressupLines = () => page.lines.filter((line) => /^dressup: /.test(line));
    for (const said of [/refused storage/, /album cannot be written/])
      assert.equal(dressupLines().filter((line) => said.test(line)).length, 1, dressupLines().join("\n"));
    await page.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.deleteDatabase("filler");
      request.onsuccess = request.onerror = resolve;
    }));
    await web.within(web.save(page), 15000, "a save with room again");
    assert.equal(await picture(page), 4);
    await quit(page);
    await page.close();

    const again = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    await web.run(again, ["wait 0.5"]);
    assert.equal(await picture(again), 4, "every count reached the store in the end");
    assert.equal(await web.digest(again, pictures[0]), first, "the first picture is whole");
    for (const file of pictures) assert.notEqual(await web.digest(again, file), null, file);
    assert.deepEqual(page.errors, []);
    assert.deepEqual(again.errors, []);
    await context.close();
  });

  test("a saved folder that never answers is left as it is, and the game plays in memory", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, acceptDownloads: true });
    // With ?stall in the address, opening the writable folder's database never answers.
    await context.addInitScript(() => {
      if (!window.location.search.includes("stall")) return;
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function (name, version) {
        return name === "/data" ? {} : open.call(this, name, version);
      };
    });
    const url = `${shared.server.base}/dressup.html?qa&size=960x640&storagelimit=1000`;
    const first = await web.openPage(context, url);
    await web.playCatToDisplay(first);
    await web.save(first);
    const saved = await web.digest(first, pictures[0]);
    await first.close();

    const stalled = await web.openPage(context, `${url}&stall`, { started: false });
    await web.within(web.ready(stalled), 10000, "the start with a stalled store");
    assert.equal(stalled.lines.filter((line) => /could not be read/.test(line)).length, 1, stalled.lines.join("\n"));
    assert.match(await stalled.locator("#notice").textContent(), /could not be opened/);
    assert.equal(await picture(stalled), 0, "a folder in memory");
    await web.playCatToDisplay(stalled);
    await web.save(stalled);
    await quit(stalled);
    await stalled.close();

    const later = await web.openPage(context, url);
    await web.run(later, ["wait 0.5"]);
    assert.equal(await picture(later), 1, "the stored count is kept");
    assert.equal(await web.digest(later, pictures[0]), saved, "the stored picture is kept");
    for (const page of [first, stalled, later]) assert.deepEqual(page.errors, []);
    await context.close();
  });
});
