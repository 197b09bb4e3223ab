// The page on a phone's processor: a cat played in real time with touch
// taps (title, body type, three categories with the pop-up's fall, paging
// and a choice, the background scene, the result) on the landscape phone
// profile (915x412 at a device pixel ratio of 2.625) with Chromium's CPU
// slowdown of 4, and the main thread's time of every frame: the 95th
// percentile, the median and the worst, from a record of each of the
// game's animation-frame callbacks (stepping, drawing and putting the
// picture on the canvas), beside Chromium's own task time over the play
// divided by its frames.
//   node bench/web/phone.mjs        (bench/web/run sets the environment)
import * as web from "../../tests/web/lib.mjs";

const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const SLOWDOWN = 4;
const GOAL_MS = 16.7;

// Taps a node of the running scene (by tag or picture) with a finger.
async function touch(page, which) {
  const [x, y] = await web.pagePoint(page, web.centreOf((await web.dump(page)).scene, which));
  await page.touchscreen.tap(x, y);
}

async function play(page) {
  const pause = (ms) => page.waitForTimeout(ms);
  await web.waitForScene(page, "StartScene");
  await pause(1600); // the opening
  await touch(page, { tag: 20000 });
  await web.waitForScene(page, "Cat_SelectCatScene");
  await touch(page, { tag: 10003 });
  await web.waitForScene(page, "Cat_DecorateScene");
  for (const tag of [70002, 70003, 70004]) {
    await touch(page, { tag });
    await pause(900); // the pop-up falls in
    for (const arrow of ["cat_ui_button_right.png", "cat_ui_button_right.png", "cat_ui_button_left.png"]) {
      await touch(page, { picture: arrow });
      await pause(450);
    }
    await touch(page, { tag: 101 });
    await pause(800);
  }
  await touch(page, { picture: "cat_ui_button_done.png" });
  await web.waitForScene(page, "Cat_ChangeBackgroundScene");
  for (const tag of [9000, 9001]) {
    await touch(page, { tag });
    await pause(900);
    await touch(page, { tag: 101 });
    await pause(800);
  }
  await touch(page, { picture: "cat_ui_button_done.png" });
  await web.waitForScene(page, "Cat_DisplayScene");
  await pause(1000);
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

const server = await web.startServer();
const browser = await web.launch();
try {
  const context = await browser.newContext(phone);
  // Each of the game's frames, timed around the main loop's callback.
  await context.addInitScript(() => {
    window.frameTimes = [];
    let began = 0;
    const hook = () => {
      if (!window.Module) return setTimeout(hook, 0);
      window.Module.preMainLoop = () => { began = performance.now(); };
      window.Module.postMainLoop = () => { window.frameTimes.push(performance.now() - began); };
    };
    hook();
  });
  const page = await web.openPage(context, `${server.base}/dressup.html`);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: SLOWDOWN });
  await cdp.send("Performance.enable");
  const taskSeconds = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  await page.evaluate(() => { window.frameTimes = []; });
  const tasksBefore = await taskSeconds();
  await play(page);
  const tasks = (await taskSeconds()) - tasksBefore;
  const times = await page.evaluate(() => window.frameTimes);
  const info = await page.evaluate(() => [window.dressup.renderer(), document.getElementById("canvas").width,
    document.getElementById("canvas").height]);
  web.noErrors(page);
  await context.close();
  if (times.length === 0) throw new Error("no frame was recorded");
  const sorted = [...times].sort((a, b) => a - b);
  const p95 = percentile(sorted, 95);
  console.log(`cat play on a landscape phone (915x412 at 2.625, canvas ${info[1]}x${info[2]}, ${info[0]}), ` +
    `CPU slowed ${SLOWDOWN}x: ${times.length} frames`);
  console.log(`  main thread a frame, 95th percentile  ${p95.toFixed(2).padStart(7)} ms` +
    `   (goal under ${GOAL_MS} ms: ${p95 < GOAL_MS ? "met" : "not met"})`);
  const over = times.filter((t) => t > GOAL_MS).length;
  console.log(`  frames over ${GOAL_MS} ms: ${over} of ${times.length}`);
  console.log(`  median ${percentile(sorted, 50).toFixed(2)} ms, worst ${sorted[sorted.length - 1].toFixed(2)} ms;` +
    ` Chromium's task time over the play (the bench's own look-ups of the buttons in it) ${((tasks * 1000) / times.length).toFixed(2)} ms a frame`);
} finally {
  await browser.close();
  server.stop();
}
