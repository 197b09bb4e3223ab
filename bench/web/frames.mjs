// Frame cost of the cat's decorate scene with its pop-up open, in headless
// Chromium (WebGL on SwiftShader, and SDL's software renderer with the
// SIMD build and the plain one) at 960x640
// and 1920x1080, against the native headless runner's --draw-frames figure
// of the same script, measured in the same run; page load to first frame,
// the page's memory, and the download sizes.
//   node bench/web/frames.mjs        (bench/web/run sets the environment)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import * as web from "../../tests/web/lib.mjs";

const FRAMES = Number(process.env.DRESSUP_BENCH_FRAMES || 600);
// The page's frames are timed in this many batches and the native runner
// this many times; each side's least time counts (a busy machine only adds).
const BATCHES = 10;
const RUNS = 3;
const script = ["wait 1.5", "tap @20000", "wait 0.6", "tap @10003", "wait 0.6", "tap @70001", "wait 1"];
const sizes = [[960, 640], [1920, 1080]];

// Milliseconds a frame in the native runner: the script with FRAMES more
// drawn frames, less the script alone, each the least of RUNS runs.
function nativeFrameMs(width, height) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "dressup-bench-"));
  const timed = (lines) => {
    fs.writeFileSync(path.join(work, "s.txt"), lines.join("\n") + "\n");
    const began = process.hrtime.bigint();
    execFileSync(web.runner, ["--headless", "--no-host", "--draw-frames", "--size", `${width}x${height}`,
      "--data", path.join(work, "data"), "--script", path.join(work, "s.txt")], { stdio: "ignore" });
    return Number(process.hrtime.bigint() - began) / 1e6;
  };
  const least = (lines) => Math.min(...Array.from({ length: RUNS }, () => timed(lines)));
  const base = least(script);
  const full = least([...script, `frames ${FRAMES}`]);
  fs.rmSync(work, { recursive: true, force: true });
  return (full - base) / FRAMES;
}

// Milliseconds a frame in the page: FRAMES stepped frames, each drawn, in
// BATCHES batches each followed by a one-picture read that waits for the
// drawing to finish, less that read; the least batch counts.
// `plain`: the build without WebAssembly SIMD, as a browser without it loads.
async function pageFrameMs(browser, base, width, height, renderer, plain = false) {
  const context = await browser.newContext({ viewport: { width, height } });
  if (plain) await context.addInitScript(() => { WebAssembly.validate = () => false; });
  const query = `qa&size=${width}x${height}&renderer=${renderer}`;
  const page = await web.openPage(context, `${base}/dressup.html?${query}`);
  await web.run(page, script);
  const result = await page.evaluate(async ([frames, batches]) => {
    const run = (line) => window.dressup.command(line);
    const timeOf = async (lines) => {
      const began = performance.now();
      for (const line of lines) await run(line);
      return performance.now() - began;
    };
    const read = Math.min(await timeOf(["shot /tmp/b.png"]), await timeOf(["shot /tmp/b.png"]));
    // The least of several batches: time the machine gave to others only adds.
    const batch = Math.max(1, Math.floor(frames / batches));
    let best = Infinity;
    for (let i = 0; i < batches; ++i)
      best = Math.min(best, (await timeOf([`frames ${batch}`, "shot /tmp/b.png"]) - read) / batch);
    return { ms: best, renderer: window.dressup.renderer() };
  }, [FRAMES, BATCHES]);
  const errors = page.errors;
  await context.close();
  if (errors.length) throw new Error(errors.join("\n"));
  return result;
}

async function loadAndMemory(browser, base) {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const page = await web.openPage(context, `${base}/dressup.html`);
  await page.waitForFunction(() => Module.timing && Module.timing.firstFrame !== undefined);
  const firstFrame = await page.evaluate(() => Module.timing.firstFrame);
  await page.waitForTimeout(2000);
  const session = await context.newCDPSession(page);
  await session.send("Performance.enable");
  const metrics = Object.fromEntries((await session.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const wasm = await page.evaluate(() => Module.HEAP8 ? Module.HEAP8.length : 0);
  await context.close();
  return { firstFrame, jsHeap: metrics.JSHeapUsedSize, wasm };
}

function downloads() {
  const packs = JSON.parse(fs.readFileSync(path.join(web.webDir, "packs.json"), "utf8")).packs.map((pack) => pack.file);
  return ["dressup.html", "dressup.js", "dressup.wasm", ...packs].map((name) => {
    const bytes = fs.readFileSync(path.join(web.webDir, name));
    return { name, bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const server = await web.startServer();
const browser = await web.launch();
try {
  console.log(`frame cost of the cat's decorate scene, pop-up open, over ${FRAMES} frames (ms a frame)`);
  console.log("size        native  webgl  (ratio)  software (ratio)  software, no SIMD (ratio)");
  for (const [w, h] of sizes) {
    const native = nativeFrameMs(w, h);
    const gl = await pageFrameMs(browser, server.base, w, h, "webgl");
    const soft = await pageFrameMs(browser, server.base, w, h, "software");
    const plain = await pageFrameMs(browser, server.base, w, h, "software", true);
    if (gl.renderer !== "webgl" || soft.renderer !== "software") throw new Error("the renderer asked for did not draw");
    const row = `${w}x${h}`.padEnd(11);
    console.log(`${row} ${native.toFixed(2).padStart(6)} ${gl.ms.toFixed(2).padStart(6)}  (${(gl.ms / native).toFixed(1)}x)` +
      `  ${soft.ms.toFixed(2).padStart(7)}  (${(soft.ms / native).toFixed(1)}x)` +
      `  ${plain.ms.toFixed(2).padStart(7)}  (${(plain.ms / native).toFixed(1)}x)` +
      `   60 fps: ${gl.ms < 1000 / 60 ? "yes" : "no"} (webgl), ${soft.ms < 1000 / 60 ? "yes" : "no"} (software)`);
  }
  const load = await loadAndMemory(browser, server.base);
  console.log(`page load to first frame: ${load.firstFrame.toFixed(0)} ms`);
  console.log(`memory: wasm heap ${kb(load.wasm)}, JS heap ${kb(load.jsHeap)}`);
  for (const file of downloads()) console.log(`download ${file.name.padEnd(13)} ${kb(file.bytes).padStart(8)}  gzip ${kb(file.gzip).padStart(8)}`);
} finally {
  await browser.close();
  server.stop();
}
