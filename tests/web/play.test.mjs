// The game in headless Chromium: a whole cat play through the QA driver,
// real mouse clicks and touch taps, a reload that keeps the saved picture,
// a resize that lays the game out again, and the page's pixels against the
// native runner's. No run may log a console error or a page error.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { describe, test } from "node:test";

import * as web from "./lib.mjs";

// The page at 960x640 reads the 2x pictures, so its frames are compared
// with a headless run that reads that set too.
function runHeadless(work) {
  execFileSync(web.runner, ["--headless", "--no-host", "--data", path.join(work, "data"), "--script", path.join(work, "script.txt")],
               { env: { ...process.env, DRESSUP_PICTURE_DENSITY: "2" } });
}

const shared = web.forEachFile();

// How far the PNG pictures `a` and `b` (buffers) are apart, decoded in the
// page: pixels off by more than 8 and by more than 64 in a channel.
function pictureDiff(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (base64) => {
      const image = new Image();
      image.src = "data:image/png;base64," + base64;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: [x.width, x.height, y.width, y.height] };
    let off = 0, far = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]), Math.abs(x.data[i + 2] - y.data[i + 2]));
      if (d > 8) off++;
      if (d > 64) far++;
    }
    return { off, far, total: x.width * x.height };
  }, [a.toString("base64"), b.toString("base64")]);
}

// Text edges and filtered picture edges may differ a little; nothing more.
function expectClose(diff, what) {
  assert.equal(diff.size, undefined, `${what}: sizes ${diff.size}`);
  assert.ok(diff.off / diff.total < 0.005, `${what}: ${diff.off} of ${diff.total} pixels differ by more than 8`);
  assert.ok(diff.far / diff.total < 0.0005, `${what}: ${diff.far} of ${diff.total} pixels differ by more than 64`);
}


describe("the QA driver", () => {
  test("a whole cat play gives the trace and dumps of the headless runner", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, acceptDownloads: true });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    await web.playCatToDisplay(page);
    const display = await web.dump(page);
    assert.equal(web.mainLayerClass(display), "Cat_DisplayScene");
    assert.equal(display.record.eachType, 10003);
    assert.equal(display.record.gameType, 0);
    assert.notEqual(display.record.background, "", "a background was chosen");
    assert.notEqual(display.record.entertainment, "", "an entertainment item was chosen");

    const download = page.waitForEvent("download");
    await web.tapPicture(page, "ui_button_save.png");
    assert.equal((await download).suggestedFilename(), "picture-0001.png");
    await web.run(page, ["frames 30"]);
    await web.tapPicture(page, "ui_fxt2.png");
    await web.run(page, ["frames 5"]);
    const saved = await web.dump(page);
    assert.equal(saved.settings.PICTURE, 1, "PICTURE after the host's report");

    const trace = await page.evaluate(() => window.dressup.trace());
    const count = (fields) => web.count(trace, fields);
    assert.equal(count({ kind: "host", call: "loadAD" }), 1, "banner loaded at launch");
    assert.equal(count({ kind: "host", call: "showAD", args: [false] }), 2, "banner hidden on start and display");
    assert.equal(count({ kind: "host", call: "loadChartBoost" }), 1, "promotion on the display scene");
    for (const scene of ["Cat_SelectCatScene", "Cat_DecorateScene", "Cat_ChangeBackgroundScene", "Cat_DisplayScene"])
      assert.equal(count({ kind: "scene", call: "replace", scene }), 1, `to ${scene}`);
    assert.equal(count({ kind: "host", call: "saveToAlbumWithFile", args: ["/data/0.png"] }), 1, "album");
    assert.equal(count({ kind: "file", path: "/data/0.png" }), 1, "picture written");
    assert.equal(count({ kind: "log", text: ">>>>>>pictureDidSave" }), 1, "the host's report");
    assert.equal(count({ kind: "host", call: "shareByEmailWithFile", args: ["/data/screen.png"] }), 1, "e-mail");
    assert.equal(count({ kind: "sound", call: "playMusic", file: "game.mp3", loop: true }), 1, "music");
    const frames = trace.map((entry) => entry.frame);
    assert.deepEqual(frames, [...frames].sort((a, b) => a - b), "trace in frame order");
    assert.deepEqual(await page.evaluate(() => window.dressup.albumNames()), ["picture-0001.png"]);

    // Answers as the interactive runner gives them.
    assert.match(await web.command(page, "tap @4242"), /^error: line \d+: 'tap @4242': no visible node with tag 4242/);
    assert.match(await web.command(page, "bogus"), /^error: line \d+: /);
    web.noErrors(page);
    await context.close();
  });

  test("two runs of one script give the same trace", async () => {
    const traces = [];
    for (let i = 0; i < 2; ++i) {
      const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
      const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
      await web.run(page, ["wait 1.5", "tap @20000", "wait 0.6", "tap @10004", "wait 0.6", "tap @70002", "wait 1", "tap @102", "wait 0.5"]);
      traces.push(await page.evaluate(() => window.dressup.trace()));
      web.noErrors(page);
      await context.close();
    }
    assert.deepEqual(traces[0], traces[1]);
  });
});

describe("real input", () => {
  test("a mouse click and a touch tap walk the first steps in real time", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, hasTouch: true });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html`);
    let start = await web.waitForScene(page, "StartScene");
    await page.waitForTimeout(1600); // the opening animation
    start = await web.dump(page);
    const [mx, my] = await web.pagePoint(page, web.centreOf(start.scene, { tag: 20000 }));
    await page.mouse.click(mx, my);
    const select = await web.waitForScene(page, "Cat_SelectCatScene");
    const [tx, ty] = await web.pagePoint(page, web.centreOf(select.scene, { tag: 10005 }));
    await page.touchscreen.tap(tx, ty);
    const decorate = await web.waitForScene(page, "Cat_DecorateScene");
    assert.equal(decorate.record.eachType, 10005);
    const trace = await page.evaluate(() => window.dressup.trace());
    assert.equal(web.count(trace, { kind: "sound", call: "playEffect", file: "sub_button.wav", loop: false }), 1);
    web.noErrors(page);
    await context.close();
  });

  test("Tab and the arrows move a ring drawn on the canvas, Enter presses; a click hides the ring", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html`);
    await web.waitForScene(page, "StartScene");
    await page.waitForTimeout(1600); // the opening animation
    await page.locator("#canvas").focus();
    await page.keyboard.press("Tab"); // shows the ring on the first button, the cat
    await page.keyboard.press("ArrowRight");
    await page.waitForTimeout(200);
    const trace = await page.evaluate(() => window.dressup.trace());
    const dog = trace.filter((entry) => entry.kind === "focus" && JSON.stringify(entry.tags) === "[20001]").pop();
    assert.ok(dog, "the ring went on to the dog");
    // The ring's bright band, a few pixels left of the dog's button.
    const [x, y] = await web.pagePoint(page, [dog.rect[0] - 8, dog.rect[1] + dog.rect[3] / 2]);
    const ring = await page.screenshot({ clip: { x, y, width: 1, height: 1 } });
    const ringPixel = await page.evaluate(async (png) => {
      const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
      const canvas = new OffscreenCanvas(1, 1);
      const context2d = canvas.getContext("2d");
      context2d.drawImage(image, 0, 0);
      return Array.from(context2d.getImageData(0, 0, 1, 1).data.slice(0, 3));
    }, ring.toString("base64"));
    assert.ok(ringPixel[0] > 200 && ringPixel[1] > 170 && ringPixel[2] < 80, `the ring's yellow, not ${ringPixel}`);
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("Enter");
    const select = await web.waitForScene(page, "Cat_SelectCatScene");
    assert.equal(select.record.gameType, 0, "Enter took the cat");
    const [mx, my] = await web.pagePoint(page, [5, 5]);
    await page.mouse.click(mx, my);
    await page.waitForTimeout(200);
    const after = await page.evaluate(() => window.dressup.trace());
    assert.equal(web.count(after, { kind: "sound", call: "playEffect", file: "sub_button.wav", loop: false }), 1);
    web.noErrors(page);
    await context.close();
  });

  test("a gamepad connected during play moves the ring with its D-pad and presses with A", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html`);
    await web.waitForScene(page, "StartScene");
    await page.waitForTimeout(1600); // the opening animation
    // A standard gamepad as the Gamepad API gives one, and its plugging in.
    await page.evaluate(() => {
      const pad = { id: "test pad", index: 0, mapping: "standard", connected: true, timestamp: 1,
                    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      navigator.getGamepads = () => [pad];
      window.testPad = pad;
      const event = new Event("gamepadconnected");
      Object.defineProperty(event, "gamepad", { value: pad });
      window.dispatchEvent(event);
    });
    await page.waitForTimeout(300); // the game opens it
    // Standard mapping: 0 is A, 15 the D-pad's right.
    // The first press shows the ring on the cat, the second moves it on.
    for (const button of [15, 15, 0]) {
      for (const pressed of [true, false]) {
        await page.evaluate(([index, down]) => {
          window.testPad.buttons[index] = { pressed: down, value: down ? 1 : 0 };
          window.testPad.timestamp += 1;
        }, [button, pressed]);
        await page.waitForTimeout(100);
      }
    }
    const select = await web.waitForScene(page, "Dog_SelectDogScene");
    assert.equal(select.record.gameType, 1, "A took the dog the ring was on");
    const trace = await page.evaluate(() => window.dressup.trace());
    assert.equal(web.count(trace, { kind: "focus", tags: [20001] }), 1, "the ring on the dog");
    web.noErrors(page);
    await context.close();
  });

  test("Escape asks the exit question; Escape, Enter, Space or No plays on, Yes ends with play again", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html`);
    await web.waitForScene(page, "StartScene");
    await page.locator("#canvas").focus();
    await page.keyboard.press("Escape");
    await page.locator("#exit-dialog").waitFor({ state: "visible" });
    await page.keyboard.press("Escape"); // No
    await page.locator("#exit-dialog").waitFor({ state: "hidden" });
    for (const key of ["Enter", " "]) {
      await page.keyboard.press("Escape");
      await page.locator("#exit-dialog").waitFor({ state: "visible" });
      await page.keyboard.press(key); // No as well: only the Yes button quits
      await page.locator("#exit-dialog").waitFor({ state: "hidden" });
    }
    await page.keyboard.press("Escape");
    await page.locator("#exit-dialog").waitFor({ state: "visible" });
    await page.click("#exit-no");
    await page.keyboard.press("Escape");
    await page.click("#exit-yes");
    await page.locator("#play-again").waitFor({ state: "visible" });
    const trace = await page.evaluate(() => window.dressup.trace());
    assert.equal(web.count(trace, { kind: "host", call: "showExitConfirmDlg" }), 5, "one question per press");
    assert.ok(await page.evaluate(() => window.dressup.readFile("/data/settings.txt").length > 0), "settings written");
    web.noErrors(page);
    await context.close();
  });
});

describe("the page", () => {
  test("a reload keeps PICTURE and shows the saved picture in the gallery", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, acceptDownloads: true });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    await web.playCatToDisplay(page);
    await web.tapPicture(page, "ui_button_save.png");
    await web.run(page, ["frames 5"]);
    assert.equal((await web.dump(page)).settings.PICTURE, 1);
    await page.reload();
    await page.waitForFunction(() => window.dressup !== undefined);
    await page.evaluate(() => window.dressup.ready);
    await web.run(page, ["wait 3"]);
    const start = await web.dump(page);
    assert.equal(start.settings.PICTURE, 1, "PICTURE after the reload");
    const thumbnail = web.findNode(start.scene, (n) => n.tag === 8000);
    assert.ok(thumbnail, "the gallery's thumbnail of picture 0");
    web.noErrors(page);
    await context.close();
  });

  test("where the browser refuses storage the game plays on in memory, with one line saying so", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, acceptDownloads: true });
    await context.addInitScript(() => Object.defineProperty(window, "indexedDB", { get: () => undefined }));
    const lines = [];
    context.on("console", (message) => lines.push(message.text()));
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    await web.playCatToDisplay(page);
    const download = page.waitForEvent("download");
    await web.tapPicture(page, "ui_button_save.png");
    assert.equal((await download).suggestedFilename(), "picture-0001.png");
    await web.run(page, ["frames 5"]);
    assert.equal((await web.dump(page)).settings.PICTURE, 1, "PICTURE counts on in memory");
    assert.equal(lines.filter((line) => /refused storage/.test(line)).length, 1, lines.join("\n"));
    assert.equal(lines.filter((line) => /album cannot/.test(line)).length, 0);
    web.noErrors(page);
    await context.close();
  });

  test("a resize lays the game out again for the window's shape, and taps land at the new places", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html`);
    // `shape`: the canvas's width over height in that window.
    const fits = async (width, height, shape) => {
      await page.setViewportSize({ width, height });
      await page.waitForTimeout(200);
      const box = await page.locator("#canvas").boundingBox();
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 1 && box.y + box.height <= height + 1, "inside");
      assert.ok(Math.abs(box.width / box.height - shape) < 0.01, `the shape at ${width}x${height}: ${box.width}x${box.height}`);
      assert.ok(Math.abs(box.width - width) < 2 || Math.abs(box.height - height) < 2, "touches two edges");
      assert.ok(Math.abs(box.x + box.width / 2 - width / 2) < 2 && Math.abs(box.y + box.height / 2 - height / 2) < 2, "centred");
      const [across, high] = (await web.dump(page)).windowSize;
      assert.ok(Math.abs(across / high - shape) < 0.01, `the game laid out at ${across}x${high}`);
    };
    await fits(960, 640, 1.5);
    // Portrait: the design's shape at full width (the hint below it).
    await fits(480, 800, 1.5);
    // Beyond the widest shape the layout handles: that shape, bars beside it.
    await fits(1500, 500, 2.4);
    // Any shape the layout handles fills the window.
    await fits(1200, 700, 1200 / 700);
    await web.waitForScene(page, "StartScene");
    await page.waitForTimeout(1600);
    const [x, y] = await web.pagePoint(page, web.centreOf((await web.dump(page)).scene, { tag: 20001 }));
    await page.mouse.click(x, y);
    await web.waitForScene(page, "Dog_SelectDogScene");
    web.noErrors(page);
    await context.close();
  });

  for (const renderer of ["webgl", "software"]) test(`the page's pixels (${renderer}) match the headless runner's shot`, async () => {
    const script = ["wait 1.5", "tap @20000", "wait 0.6", "tap @10003", "wait 0.6", "tap @70001", "wait 1"];
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "dressup-web-"));
    const native = path.join(work, "native.png");
    fs.writeFileSync(path.join(work, "script.txt"), [...script, `shot ${native}`].join("\n") + "\n");
    runHeadless(work);

    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640&renderer=${renderer}`);
    assert.equal(await page.evaluate(() => window.dressup.renderer()), renderer);
    await web.run(page, script);
    // The page's own controls over the canvas are not the game's picture.
    await page.evaluate(() => { document.getElementById("sound-button").hidden = true; });
    const shot = await page.locator("#canvas").screenshot();
    if (process.env.DRESSUP_WEB_KEEP) fs.writeFileSync(path.join(process.env.DRESSUP_WEB_KEEP, "page.png"), shot), fs.copyFileSync(native, path.join(process.env.DRESSUP_WEB_KEEP, "native.png"));
    const diff = await pictureDiff(page, fs.readFileSync(native), shot);
    expectClose(diff, "the page's picture");
    web.noErrors(page);
    await context.close();
    fs.rmSync(work, { recursive: true, force: true });
  });

  test("WebGL frames redrawn only where they changed match the headless runner's, a pop-up's page turns too", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640&renderer=webgl`);
    assert.equal(await page.evaluate(() => window.dressup.renderer()), "webgl");
    // The QA clock draws as real time does: only what changed.
    await page.evaluate(() => Module._dressup_draw_changes(1));
    await page.evaluate(() => { document.getElementById("sound-button").hidden = true; });
    const arrow = async (picture) => `tap ${web.centreOf((await web.dump(page)).scene, { picture }).join(" ")}`;
    // Each step ends on a frame that redrew part of the picture: the pop-up
    // falling in over the scene, then only its page of items and an arrow.
    const steps = [["wait 1.5", "tap @20000", "wait 0.6", "tap @10003", "wait 0.6", "tap @70001", "wait 1"]];
    const shots = [];
    for (const next of [null, "cat_ui_button_right.png", "cat_ui_button_left.png"]) {
      if (next) steps.push([await arrow(next), "wait 0.6"]);
      await web.run(page, steps[steps.length - 1]);
      shots.push(await page.locator("#canvas").screenshot());
    }
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "dressup-web-"));
    const script = steps.flatMap((lines, i) => [...lines, `shot ${path.join(work, `native-${i}.png`)}`]);
    fs.writeFileSync(path.join(work, "script.txt"), script.join("\n") + "\n");
    runHeadless(work);
    const keep = process.env.DRESSUP_WEB_KEEP;
    for (const [i, shot] of shots.entries()) {
      if (keep) fs.writeFileSync(path.join(keep, `page-${i}.png`), shot), fs.copyFileSync(path.join(work, `native-${i}.png`), path.join(keep, `native-${i}.png`));
      expectClose(await pictureDiff(page, fs.readFileSync(path.join(work, `native-${i}.png`)), shot), `step ${i} (${steps[i][0]})`);
    }
    web.noErrors(page);
    await context.close();
    fs.rmSync(work, { recursive: true, force: true });
  });
});
