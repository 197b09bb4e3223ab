// The page where it is used oddly: hostile driver lines, long waits, a
// page without a real size or with a huge one, a file:// address, touches
// the browser cancels, and a mail draft that must not take the page away.
import assert from "node:assert/strict";
import path from "node:path";
import { describe, test } from "node:test";

import * as web from "./lib.mjs";

const shared = web.forEachFile();


describe("the QA driver", () => {
  test("over-long lines are refused with an answer, and the game goes on answering", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    const cases = [
      { line: "tap @" + "7".repeat(1320000), answer: /^error: the line is longer than \d+ characters$/ },
      { line: "bogus " + "x".repeat(60000), answer: /^error: line \d+: / },
    ];
    for (const { line, answer } of cases) {
      assert.match(await web.within(web.command(page, line), 10000, `a line of ${line.length}`), answer);
      assert.equal(await web.command(page, "frames 1"), "ok", `after a line of ${line.length}`);
    }
    assert.equal(web.mainLayerClass(await web.dump(page)), "StartScene");
    web.noErrors(page);
    await context.close();
  });

  // A wait that held the thread would let the browser draw no frame, or
  // one: a loaded machine draws a second's wait at 15 frames or fewer, so the
  // bar is well below a full 60 and well above a blocked thread.
  const waits = [
    { name: "in the live page a wait runs in real time", query: "", line: "wait 1", frames: 6, seconds: 0.9 },
    { name: "with ?qa a long wait is stepped in slices", query: "?qa&size=960x640", line: "wait 4", frames: 3, seconds: 0 },
  ];
  for (const { name, query, line, frames: least, seconds: shortest } of waits) test(`${name}, and the browser draws frames meanwhile`, async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html${query}`);
    const { frames, seconds } = await page.evaluate(async (text) => {
      let frames = 0;
      let counting = true;
      const count = () => { if (counting) { frames++; requestAnimationFrame(count); } };
      requestAnimationFrame(count);
      const start = performance.now();
      await window.dressup.command(text);
      counting = false;
      return { frames, seconds: (performance.now() - start) / 1000 };
    }, line);
    assert.ok(frames >= least, `${frames} animation frames in ${seconds} s of '${line}'`);
    assert.ok(seconds >= shortest, `'${line}' took ${seconds} s`);
    web.noErrors(page);
    await context.close();
  });
});

describe("the page's size", () => {
  const cases = [
    {
      name: "a frame hidden at load is laid out once shown",
      open: async (context) => {
        const page = await context.newPage();
        page.errors = [];
        page.on("pageerror", (error) => page.errors.push(`page: ${error.message}`));
        await page.route(`${shared.server.base}/frame.html`, (route) => route.fulfill({
          contentType: "text/html",
          body: '<!doctype html><body style="margin:0"><iframe id="game" style="display:none;border:0;width:960px;height:640px" src="dressup.html?qa"></iframe></body>',
        }));
        await page.goto(`${shared.server.base}/frame.html`);
        await page.waitForTimeout(1500);
        await page.evaluate(() => { document.getElementById("game").style.display = "block"; });
        const frame = await (await page.$("#game")).contentFrame();
        await web.within(frame.evaluate(() => window.dressup.ready), 10000, "the start once shown");
        return { page, frame };
      },
      size: [960, 640],
    },
    {
      name: "a 1x1 window is laid out once it has a real size",
      viewport: { width: 1, height: 1 },
      open: async (context) => {
        const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa`, { started: false });
        await page.waitForTimeout(1000);
        await page.setViewportSize({ width: 960, height: 640 });
        await web.within(web.ready(page), 10000, "the start once sized");
        return { page, frame: page };
      },
      size: [960, 640],
    },
    {
      name: "a huge drawing buffer is capped, keeping the game's shape",
      open: async (context) => {
        const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=16000x12000`);
        return { page, frame: page };
      },
      size: [4096, 3072],
    },
  ];
  for (const { name, viewport, open, size } of cases) test(name, async () => {
    const context = await shared.browser.newContext({ viewport: viewport || { width: 960, height: 640 } });
    const { page, frame } = await open(context);
    const canvas = await frame.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    assert.deepEqual(canvas, size);
    assert.equal(await frame.evaluate(() => window.dressup.command("frames 2")), "ok");
    const dumped = JSON.parse(await frame.evaluate(() => window.dressup.command("dump -")));
    assert.equal(web.mainLayerClass(dumped), "StartScene");
    web.noErrors(page);
    await context.close();
  });
});

describe("the page's messages", () => {
  test("from a file:// address the page says it must be served", async () => {
    const context = await shared.browser.newContext();
    const page = await context.newPage();
    await page.goto("file://" + path.resolve(web.webDir, "dressup.html"));
    await page.locator("#message").waitFor({ state: "visible" });
    await page.waitForTimeout(500); // the runtime's own failure comes later
    const text = await page.locator("#message-text").textContent();
    assert.match(text, /must be served/);
    assert.match(text, /bash scripts\/web/);
    await context.close();
  });

  test("a touch the browser cancels is not cancelled again", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, hasTouch: true });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html`);
    const cdp = await context.newCDPSession(page);
    for (let i = 0; i < 3; ++i) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: 300, y: 300, id: i }] });
      await cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
    }
    await page.waitForTimeout(300);
    assert.deepEqual(page.lines.filter((line) => /Ignored attempt to cancel/.test(line)), []);
    web.noErrors(page);
    await context.close();
  });

  test("a grown-up's question stands before a mail: the cross sends nothing, only the right answer sends", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, acceptDownloads: true });
    await context.addInitScript(() => {
      Object.defineProperty(navigator, "canShare", { value: undefined });
    });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    await web.playCatToDisplay(page);
    // The driver brought the cat here in no time; from now on the page is a
    // player's. The drafts asked for are noted, not launched: the browser
    // allows few launches of a mail program, and the next test needs one.
    await page.evaluate(() => {
      window.Module.qa = false;
      window.drafts = [];
      window.Module.openMailDraft = (url) => { window.drafts.push(url); return true; };
    });
    const downloads = [];
    page.on("download", (download) => downloads.push(download.suggestedFilename()));
    const gate = page.locator("#grown-up-gate");
    const names = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];
    const answer = async () => {
      const [, a, b] = (await page.locator("#gate-question").textContent()).match(/what is (\w+) times (\w+)\?/);
      return names.indexOf(a) * names.indexOf(b);
    };
    const type = async (number) => { for (const digit of String(number)) await page.click(`#gate-${digit}`); };

    await web.tapPicture(page, "ui_fxt2.png");
    await gate.waitFor({ state: "visible" });
    await page.click("#gate-cancel");
    await gate.waitFor({ state: "hidden" });
    await web.tapPicture(page, "ui_fxt2.png");
    await gate.waitFor({ state: "visible" });
    const first = await answer();
    await type(first === 9 ? 8 : first + 1);
    assert.ok(await gate.isVisible(), "a wrong answer closed the question");
    assert.deepEqual(downloads, [], "a picture left before the right answer");
    await type(await answer());
    await gate.waitFor({ state: "hidden" });
    await page.waitForTimeout(300);
    assert.deepEqual(downloads, ["screen.png"], "the picture after the right answer");
    assert.equal(await page.evaluate(() => window.drafts.length), 1, "mail drafts asked for");
    assert.match(await page.locator("#notice").textContent(), /mail draft was opened/);
    const trace = await page.evaluate(() => window.dressup.trace());
    assert.equal(web.count(trace, { kind: "host", call: "shareByEmailWithFile", args: ["/data/screen.png"] }), 2,
      "the game's e-mail calls, one a tap, as without the question");
    web.noErrors(page);
    await context.close();
  });

  test("a mail draft never unloads the page, and a notice says what happened", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, acceptDownloads: true });
    await context.addInitScript(() => {
      window.addEventListener("beforeunload", () => { window.unloadAsked = (window.unloadAsked || 0) + 1; });
      // No share sheet: the draft is the way left.
      Object.defineProperty(navigator, "canShare", { value: undefined });
    });
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640`);
    await web.playCatToDisplay(page);
    const download = page.waitForEvent("download");
    await web.tapPicture(page, "ui_fxt2.png");
    assert.equal((await download).suggestedFilename(), "screen.png");
    await web.run(page, ["frames 5"]);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.unloadAsked || 0), 0, "the page was asked to unload");
    assert.equal(web.mainLayerClass(await web.dump(page)), "Cat_DisplayScene", "the game plays on");
    const notice = await page.locator("#notice").textContent();
    assert.match(notice, /mail draft was opened.*screen\.png was downloaded/);
    const trace = await page.evaluate(() => window.dressup.trace());
    assert.equal(web.count(trace, { kind: "host", call: "notice", args: [notice] }), 1, "the notice in the trace");
    web.noErrors(page);
    await context.close();
  });
});
