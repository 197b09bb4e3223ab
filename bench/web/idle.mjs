// What the idle title scene costs the page's main thread: the share of
// wall time the renderer's main thread spends in tasks (Chromium's own
// TaskDuration), over a few seconds once the opening has settled, at
// 1280x800 and on a landscape phone (915x412 at 2.625, touch).
//   node bench/web/idle.mjs        (bench/web/run sets the environment)
import * as web from "../../tests/web/lib.mjs";

const SECONDS = Number(process.env.DRESSUP_BENCH_IDLE_SECONDS || 5);
const profiles = [
  ["1280x800", { viewport: { width: 1280, height: 800 } }],
  ["phone 915x412@2.625", { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true }],
];

async function busyShare(browser, base, options) {
  const context = await browser.newContext(options);
  const page = await web.openPage(context, `${base}/dressup.html`);
  await page.waitForTimeout(4000); // the opening
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const taskSeconds = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const began = performance.now();
  const before = await taskSeconds();
  await page.waitForTimeout(SECONDS * 1000);
  const busy = (await taskSeconds()) - before;
  const wall = (performance.now() - began) / 1000;
  const renderer = await page.evaluate(() => window.dressup.renderer());
  await context.close();
  return { share: busy / wall, renderer };
}

const server = await web.startServer();
const browser = await web.launch();
try {
  console.log("idle title scene, main thread busy (Chromium TaskDuration / wall time):");
  for (const [name, options] of profiles) {
    const { share, renderer } = await busyShare(browser, server.base, options);
    console.log(`  ${name.padEnd(22)} ${(share * 100).toFixed(1).padStart(5)} %  (${renderer})`);
  }
} finally {
  await browser.close();
  server.stop();
}
