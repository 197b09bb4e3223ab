// The page on a phone: a portrait screen shows the game at full width with
// the drawn hint to turn it, and taps land on the buttons seen; the page
// never zooms or opens a menu; an idle game asks for no frames; hiding the
// page is the game's trip to the background; the sound button and M turn
// the sound off, remembered; a save flashes, flies its picture to a corner
// and shows a large notice clear of the buttons, over the canvas; a
// turn of the phone lays the game out again, keeping an open pop-up; no
// button lies under a notch; the screen is kept on only while the game shows.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import * as web from "./lib.mjs";

const portrait = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const landscape = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

const shared = web.forEachFile();


async function box(page, selector) {
  return page.locator(selector).boundingBox();
}

// Makes the page hidden (true) or visible again, as a tab switch does.
function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => value });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (value ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

describe("portrait", () => {
  test("the game shows at full width with the hint below it, and a touch lands on the button seen", async () => {
    const context = await shared.browser.newContext(portrait);
    const page = await web.openPage(context, `${shared.server.base}/dressup.html`);
    const canvas = await box(page, "#canvas");
    assert.ok(Math.abs(canvas.width - 412) <= 1, `full width (${canvas.width})`);
    assert.ok(canvas.width > canvas.height, "landscape");
    const hint = await box(page, "#turn-hint");
    assert.ok(hint && hint.y >= canvas.y + canvas.height, "the hint below the game");
    assert.ok(hint.y + hint.height <= 915, "the hint on screen");

    await web.waitForScene(page, "StartScene");
    await page.waitForTimeout(1600); // the opening animation
    const [x, y] = await web.pagePoint(page, web.centreOf((await web.dump(page)).scene, { tag: 20001 }));
    await page.touchscreen.tap(x, y);
    await web.waitForScene(page, "Dog_SelectDogScene");

    // Turned to landscape: no hint.
    await page.setViewportSize({ width: 915, height: 412 });
    await page.waitForFunction(() => document.getElementById("turn-hint").hidden);
    web.noErrors(page);
    await context.close();
  });
});

describe("rotation", () => {
  test("turning the phone with a pop-up open keeps the pop-up and its page, and a touch lands on its new place", async () => {
    const context = await shared.browser.newContext(landscape);
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa`);
    // The cat's coats, page 2.
    await web.run(page, ["wait 1.5", "tap @20000", "wait 0.6", "tap @10003", "wait 0.6", "tap @70003", "wait 1"]);
    await web.tapPicture(page, "cat_ui_button_right.png");
    const firstOfPage = (dumped) => web.findNode(dumped.scene, (n) => n.tag === 100);
    const before = await web.dump(page);
    assert.equal(firstOfPage(before).picture, "cat_sl_yst_yst_5.png", "page 2 before the turn");

    const sizeNow = () => web.dump(page).then((d) => d.windowSize);
    await page.setViewportSize(portrait.viewport);
    await page.waitForFunction(() => !document.getElementById("turn-hint").hidden);
    const turned = await web.dump(page);
    assert.notDeepEqual(turned.windowSize, before.windowSize, "a new drawing buffer");
    assert.ok(turned.windowSize[0] > turned.windowSize[1], "still landscape, at full width");
    assert.equal(web.mainLayerClass(turned), "Cat_DecorateScene");
    assert.equal(firstOfPage(turned).picture, "cat_sl_yst_yst_5.png", "the pop-up and its page kept");
    const [oldX, oldY] = web.centreOf(before.scene, { tag: 100 });
    const [newX, newY] = web.centreOf(turned.scene, { tag: 100 });
    assert.ok(Math.abs(newX - oldX) + Math.abs(newY - oldY) > 20, "the item moved");
    // Every button inside the new drawing buffer.
    const buttons = [];
    const collect = (node) => {
      if (!node.visible) return;
      if (node.type === "MenuItemImage") buttons.push(node);
      (node.children || []).forEach(collect);
    };
    collect(turned.scene);
    assert.ok(buttons.length > 4, "buttons in the dump");
    for (const b of buttons) {
      const [left, top, width, height] = b.rect;
      assert.ok(left >= -1 && top >= -1 && left + width <= turned.windowSize[0] + 1 && top + height <= turned.windowSize[1] + 1,
        `${b.picture} inside the window: ${b.rect}`);
    }

    const [x, y] = await web.pagePoint(page, [newX, newY]);
    await page.touchscreen.tap(x, y);
    await web.run(page, ["wait 0.2"]);
    assert.equal((await web.dump(page)).record.coat, "cat_xzt_yst_yst_5.png", "the touch chose the item at its new place");

    // Turned back: the game fills the landscape screen again.
    await page.setViewportSize(landscape.viewport);
    await page.waitForFunction(() => document.getElementById("turn-hint").hidden);
    assert.deepEqual(await sizeNow(), before.windowSize);
    web.noErrors(page);
    await context.close();
  });
});

describe("fullscreen", () => {
  test("the first touch asks for fullscreen; a refusal is asked again once, then never", async () => {
    const context = await shared.browser.newContext(landscape);
    await context.addInitScript(() => {
      window.fullscreenAsks = 0;
      Element.prototype.requestFullscreen = function () {
        window.fullscreenAsks++;
        return Promise.reject(new Error("refused"));
      };
    });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa`);
    const asks = [];
    for (let i = 0; i < 3; i++) {
      await page.touchscreen.tap(450, 60);
      await page.waitForTimeout(100);
      asks.push(await page.evaluate(() => window.fullscreenAsks));
    }
    assert.deepEqual(asks, [1, 2, 2]);
    await page.mouse.click(450, 60); // a mouse is not a phone: no ask
    assert.equal(await page.evaluate(() => window.fullscreenAsks), 2);
    web.noErrors(page);
    await context.close();
  });
});

describe("the page never moves", () => {
  test("a pinch does not zoom and a long press opens no menu", async () => {
    const context = await shared.browser.newContext(landscape);
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa`);
    await page.evaluate(() => {
      window.menus = [];
      window.addEventListener("contextmenu", (event) => window.menus.push(event.defaultPrevented));
    });
    const cdp = await context.newCDPSession(page);
    await cdp.send("Input.synthesizePinchGesture", { x: 450, y: 200, scaleFactor: 2.5, gestureSourceType: "touch" });
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, "the page zoomed");
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 450, y: 200 }] });
    await page.waitForTimeout(1200);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const menus = await page.evaluate(() => window.menus);
    assert.ok(menus.every((prevented) => prevented), `a menu opened: ${JSON.stringify(menus)}`);
    assert.equal(await page.evaluate(() => window.scrollX + window.scrollY), 0, "the page scrolled");
    web.noErrors(page);
    await context.close();
  });
});

describe("background", () => {
  test("hiding the page is the game's trip to the background: the game stands still until shown again", async () => {
    const context = await shared.browser.newContext(landscape);
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    const find = (node) => node.picture === "sy_logo.png" ? node : (node.children || []).map(find).find(Boolean);
    const logo = async () => find((await web.dump(page)).scene).position;
    await web.run(page, ["frames 10"]);
    const before = await logo();
    await setHidden(page, true);
    await web.run(page, ["wait 1"]);
    assert.deepEqual(await logo(), before, "the logo moved in the background");
    await setHidden(page, false);
    await web.run(page, ["wait 1"]);
    assert.notDeepEqual(await logo(), before, "the opening went on in the foreground");
    const trace = await page.evaluate(() => window.dressup.trace());
    assert.deepEqual(trace.filter((e) => e.kind === "lifecycle").map((e) => e.to), ["background", "foreground"]);
    assert.equal(web.count(trace, { kind: "file", path: "/data/settings.txt" }) >= 1, true, "settings written when hidden");
    web.noErrors(page);
    await context.close();
  });
});

describe("idle", () => {
  test("an idle title asks the browser for no frames, and a touch wakes the game at once", async () => {
    const context = await shared.browser.newContext(landscape);
    await context.addInitScript(() => {
      window.frameAsks = 0;
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => { window.frameAsks++; return ask(callback); };
    });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html`);
    await web.waitForScene(page, "StartScene");
    await page.waitForTimeout(2500); // the opening
    // Once the opening, and the title's sharper pictures coming in after it,
    // are over, a second passes with at most one frame asked for. A slow
    // machine may take a few seconds longer to get there; a game that never
    // sleeps never does.
    const asks = () => page.evaluate(() => window.frameAsks);
    let asked = Infinity;
    for (let second = 0; second < 10 && asked > 1; ++second) {
      const before = await asks();
      await page.waitForTimeout(1000);
      asked = (await asks()) - before;
    }
    assert.ok(asked <= 1, `frames asked for in each idle second: the last ${asked}`);
    const [x, y] = await web.pagePoint(page, web.centreOf((await web.dump(page)).scene, { tag: 20002 }));
    await page.touchscreen.tap(x, y);
    await web.waitForScene(page, "Bear_SelectBearScene");
    web.noErrors(page);
    await context.close();
  });
});

describe("sound and notices", () => {
  test("the sound button and M turn the sound off and on, and the choice is remembered", async () => {
    const context = await shared.browser.newContext(landscape);
    let page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    const button = await box(page, "#sound-button");
    assert.ok(button.width >= 44 && button.height >= 44, "a finger-sized button");
    await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
    assert.equal(await page.getAttribute("#sound-button", "aria-pressed"), "true");
    let trace = await page.evaluate(() => window.dressup.trace());
    assert.equal(web.count(trace, { kind: "sound", call: "mute" }), 1, "muted");

    await page.reload();
    await page.waitForFunction(() => window.dressup !== undefined);
    await page.evaluate(() => window.dressup.ready);
    await page.waitForFunction(() => document.getElementById("sound-button").getAttribute("aria-pressed") === "true");
    await page.locator("#canvas").focus();
    await page.keyboard.press("m");
    assert.equal(await page.getAttribute("#sound-button", "aria-pressed"), "false");
    trace = await page.evaluate(() => window.dressup.trace());
    assert.deepEqual(trace.filter((e) => e.kind === "sound" && /mute/.test(e.call)).map((e) => e.call), ["mute", "unmute"]);
    web.noErrors(page);
    await context.close();
  });

  test("on a device of 48 kHz the sound still opens at the sounds' own 44.1 kHz", async () => {
    const context = await shared.browser.newContext(landscape);
    // A context made without a rate takes the device's, here 48 kHz.
    await context.addInitScript(() => {
      const Device = window.AudioContext;
      window.AudioContext = class extends Device {
        constructor(options = {}) { super({ sampleRate: 48000, ...options }); }
      };
    });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    assert.equal(await page.evaluate(() => new AudioContext().sampleRate), 48000, "the device's rate");
    assert.equal(await page.evaluate(() => window.Module.SDL2.audioContext.sampleRate), 44100);
    web.noErrors(page);
    await context.close();
  });

  // 3:2 as the page opens, and 5:4, the narrowest shape the game fills.
  for (const [width, height] of [[960, 640], [800, 640]]) {
    test(`a save at ${width}x${height} flashes, flies the picture to a corner, clicks, and says so in large letters clear of the buttons`, async () => {
      const context = await shared.browser.newContext({ viewport: { width, height }, acceptDownloads: true });
      const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=${width}x${height}`);
      await web.playCatToDisplay(page);
      const buttons = [];
      const collect = (node) => {
        if (!node.visible) return;
        if (node.type === "MenuItemImage") buttons.push(node);
        (node.children || []).forEach(collect);
      };
      collect((await web.dump(page)).scene);
      assert.ok(buttons.some((b) => b.picture === "ui_fxt2.png"), "the Mail button in the dump");
      await page.evaluate(() => {
        window.playedSounds = [];
        const play = HTMLMediaElement.prototype.play;
        HTMLMediaElement.prototype.play = function () { window.playedSounds.push(this.src); return play.call(this); };
      });
      await web.tapPicture(page, "ui_button_save.png");
      await web.run(page, ["frames 5"]);
      await page.locator("#notice").waitFor({ state: "visible" });
      assert.equal(await page.textContent("#notice"), "Saved to Pictures", "the words, and no folder");
      await page.locator("#saved-picture").waitFor({ state: "attached" });
      assert.equal(await page.locator("#save-flash").count(), 1, "the flash");
      assert.equal(await page.evaluate(() => window.playedSounds.length), 1, "the shutter");
      const fontSize = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById("notice")).fontSize));
      assert.ok(fontSize >= 32, `large letters: ${fontSize}px`);
      const notice = await box(page, "#notice");
      for (const b of buttons) {
        const [left, top, w, h] = b.rect;
        const [x0, y0] = await web.pagePoint(page, [left, top]);
        const [x1, y1] = await web.pagePoint(page, [left + w, top + h]);
        const apart = notice.x >= x1 || notice.x + notice.width <= x0 || notice.y >= y1 || notice.y + notice.height <= y0;
        assert.ok(apart, `the notice ${JSON.stringify(notice)} covers ${b.picture} at ${[x0, y0, x1, y1]}`);
      }
      // The picture lands small, at the left, above the notice.
      await page.waitForTimeout(800);
      const landed = await box(page, "#saved-picture");
      assert.ok(landed.width < width / 3 && landed.x < width / 3 && landed.y + landed.height <= notice.y,
        `the picture in its corner: ${JSON.stringify(landed)}`);
      await page.locator("#notice").waitFor({ state: "hidden", timeout: 5000 });
      assert.equal(await page.locator("#saved-picture, #save-flash").count(), 0, "the overlay gone with the notice");
      web.noErrors(page);
      await context.close();
    });
  }
});

describe("notch", () => {
  test("no game button and not the sound button lie under the notch, and a tap beside it lands", async () => {
    const insets = { top: 0, right: 59, bottom: 21, left: 59 }; // a notch on either side, a home bar below
    const safe = { left: insets.left, top: insets.top, right: 915 - insets.right, bottom: 412 - insets.bottom };
    const inside = ([x, y]) => x >= safe.left - 0.5 && x <= safe.right + 0.5 && y >= safe.top - 0.5 && y <= safe.bottom + 0.5;
    const context = await shared.browser.newContext(landscape);
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa`, {
      prepare: async (opened) => {
        const cdp = await context.newCDPSession(opened);
        await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
      },
    });
    // The cat's coats: a pop-up whose close button sits in the top right corner.
    await web.run(page, ["wait 1.5", "tap @20000", "wait 0.6", "tap @10003", "wait 0.6", "tap @70003", "wait 1"]);
    const dumped = await web.dump(page);
    const buttons = [];
    const collect = (node) => {
      if (!node.visible) return;
      if (node.type === "MenuItemImage") buttons.push(node);
      (node.children || []).forEach(collect);
    };
    collect(dumped.scene);
    assert.ok(buttons.some((b) => b.picture === "cat_ui_button_gb.png"), "the pop-up's close button in the dump");
    for (const b of buttons) {
      const [left, top, width, height] = b.rect;
      for (const corner of [[left, top], [left + width, top + height]]) {
        const point = await web.pagePoint(page, corner);
        assert.ok(inside(point), `${b.picture} under the inset: ${point}`);
      }
    }
    await page.locator("#sound-button").waitFor({ state: "visible" });
    const sound = await box(page, "#sound-button");
    assert.ok(inside([sound.x, sound.y]) && inside([sound.x + sound.width, sound.y + sound.height]),
      `the sound button under the inset: ${JSON.stringify(sound)}`);
    // The game takes the safe area's shape: no bars inside it.
    const canvas = await box(page, "#canvas");
    assert.ok(Math.abs(canvas.width - (safe.right - safe.left)) <= 1 && Math.abs(canvas.height - (safe.bottom - safe.top)) <= 1,
      `the game fills the safe area: ${JSON.stringify(canvas)}`);

    const items = (d) => web.findNode(d.scene, (n) => n.tag === 100);
    assert.ok(items(dumped), "the pop-up open");
    const [x, y] = await web.pagePoint(page, web.centreOf(dumped.scene, { picture: "cat_ui_button_gb.png" }));
    await page.touchscreen.tap(x, y);
    await web.run(page, ["wait 1"]);
    const closed = await web.dump(page);
    assert.equal(web.mainLayerClass(closed), "Cat_DecorateScene");
    assert.equal(items(closed), null, "the touch beside the notch closed the pop-up");
    web.noErrors(page);
    await context.close();
  });
});

describe("wake lock", () => {
  // Wraps the browser's own wake lock: `wakeLog` lists each ask, grant and
  // release; `wakeDelay` holds a grant back for that many milliseconds.
  function observeWakeLock(context) {
    return context.addInitScript(() => {
      window.wakeLog = [];
      window.wakeDelay = 0;
      const request = WakeLock.prototype.request;
      WakeLock.prototype.request = function (type) {
        window.wakeLog.push(`ask ${type}`);
        const delay = window.wakeDelay;
        return request.call(this, type).then((lock) => new Promise((resolve) => setTimeout(() => {
          window.wakeLog.push("granted");
          lock.addEventListener("release", () => window.wakeLog.push("released"));
          resolve(lock);
        }, delay)));
      };
    });
  }

  async function logReaches(page, length) {
    await page.waitForFunction((n) => window.wakeLog.length >= n, length, { timeout: 5000 });
    await page.waitForTimeout(300); // nothing more follows
    return page.evaluate(() => window.wakeLog);
  }

  test("held while playing, let go when hidden, asked for again when shown", async () => {
    const context = await shared.browser.newContext(landscape);
    await observeWakeLock(context);
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa`);
    assert.deepEqual(await logReaches(page, 2), ["ask screen", "granted"], "asked for while playing");
    await setHidden(page, true);
    assert.deepEqual(await logReaches(page, 3), ["ask screen", "granted", "released"], "let go when hidden");
    await setHidden(page, false);
    assert.deepEqual(await logReaches(page, 5), ["ask screen", "granted", "released", "ask screen", "granted"]);
    web.noErrors(page);
    await context.close();
  });

  test("a lock granted after the page was hidden is let go, and showing it again asks once", async () => {
    const context = await shared.browser.newContext(landscape);
    await observeWakeLock(context);
    await context.addInitScript(() => { window.wakeDelay = 400; });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa`);
    await page.waitForFunction(() => window.wakeLog.length === 1);
    await setHidden(page, true);
    await setHidden(page, false); // shown again before the first grant came
    await setHidden(page, true);
    assert.deepEqual(await logReaches(page, 3), ["ask screen", "granted", "released"], "no lock held while hidden");
    await page.evaluate(() => { window.wakeDelay = 0; });
    await setHidden(page, false);
    assert.deepEqual(await logReaches(page, 5), ["ask screen", "granted", "released", "ask screen", "granted"]);
    web.noErrors(page);
    await context.close();
  });
});
