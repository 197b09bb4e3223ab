// What a frame asks of WebGL, in headless Chromium (SwiftShader): draw
// calls, state changes, texture uploads and vertex uploads a frame, counted
// by a layer over the WebGL context's methods, and the frame's time; for
// the title, the cat's decorate scene with its pop-up open, and the slide
// from the title to the cat's selection. Each is measured with every frame
// drawn whole (as the QA clock draws) and with only what changed drawn (as
// the page draws in real time).
//   node bench/web/webgl.mjs        (bench/web/run sets the environment)
//   DRESSUP_BENCH_GL_FRAMES  frames measured a case (default 120)
import * as web from "../../tests/web/lib.mjs";

const FRAMES = Number(process.env.DRESSUP_BENCH_GL_FRAMES || 120);
const sizes = [[960, 640], [1920, 1080]];
const toDress = ["wait 1.5", "tap @20000", "wait 0.6", "tap @10003", "wait 0.6", "tap @70001", "wait 1"];
// [name, script to the start, lines measured, frames they step]
const cases = [
  ["title", ["wait 2"], [`frames ${FRAMES}`], FRAMES],
  ["dress, pop-up open", toDress, [`frames ${FRAMES}`], FRAMES],
  ["scene change", ["wait 2"], ["tap @20000", "frames 36"], 36],
];

// Installed before the page's scripts: every WebGL call counted by kind.
function countGl() {
  const kinds = {
    draws: ["drawArrays", "drawElements"],
    clears: ["clear"],
    textures: ["texImage2D", "texSubImage2D", "copyTexImage2D", "copyTexSubImage2D"],
    vertices: ["bufferData", "bufferSubData"],
    state: ["bindTexture", "activeTexture", "useProgram", "blendFunc", "blendFuncSeparate", "blendEquation",
      "blendEquationSeparate", "enable", "disable", "scissor", "viewport", "bindFramebuffer",
      "framebufferTexture2D", "bindBuffer", "vertexAttribPointer", "enableVertexAttribArray",
      "disableVertexAttribArray", "clearColor", "texParameteri", "pixelStorei", "colorMask",
      "uniform1i", "uniform1f", "uniform2f", "uniform3f", "uniform4f", "uniform4fv", "uniformMatrix4fv"],
  };
  const counts = Object.fromEntries(Object.keys(kinds).map((k) => [k, 0]));
  window.glCounts = counts;
  for (const proto of [window.WebGLRenderingContext?.prototype, window.WebGL2RenderingContext?.prototype]) {
    if (!proto) continue;
    for (const [kind, names] of Object.entries(kinds)) {
      for (const name of names) {
        const inner = proto[name];
        if (typeof inner !== "function") continue;
        proto[name] = function (...args) { counts[kind]++; return inner.apply(this, args); };
      }
    }
  }
}

// Counts and milliseconds a frame of `lines`, less what as many commands
// that step nothing cost (the QA clock draws a picture after each command:
// whole, or with changes only what changed) and the read that waits for the
// drawing to finish.
async function measure(page, lines, frames) {
  return page.evaluate(async ([lines, frames]) => {
    const run = async (list) => {
      const before = { ...window.glCounts };
      const began = performance.now();
      for (const line of list) await window.dressup.command(line);
      await window.dressup.command("shot /tmp/gl.png");
      const ms = performance.now() - began;
      return { ms, counts: Object.fromEntries(Object.keys(before).map((k) => [k, window.glCounts[k] - before[k]])) };
    };
    const idle = lines.map(() => "frames 0");
    const base = await run(idle);
    const again = await run(idle);
    const measured = await run(lines);
    const result = { ms: (measured.ms - Math.min(base.ms, again.ms)) / frames };
    for (const k of Object.keys(measured.counts)) result[k] = (measured.counts[k] - base.counts[k]) / frames;
    return result;
  }, [lines, frames]);
}

async function caseFigures(browser, base, [w, h], [name, start, lines, frames], changesOnly) {
  const context = await browser.newContext({ viewport: { width: w, height: h } });
  await context.addInitScript(countGl);
  const page = await web.openPage(context, `${base}/dressup.html?qa&size=${w}x${h}&renderer=webgl`);
  if (await page.evaluate(() => window.dressup.renderer()) !== "webgl") throw new Error("WebGL did not draw");
  if (changesOnly) await page.evaluate(() => Module._dressup_draw_changes(1));
  await web.run(page, start);
  const figures = await measure(page, lines, frames);
  web.noErrors(page);
  await context.close();
  return figures;
}

const f1 = (n) => n.toFixed(1).padStart(7);
const server = await web.startServer();
const browser = await web.launch();
try {
  console.log(`WebGL a frame, over ${FRAMES} frames (the scene change: the 36 from the tap)`);
  console.log("size       case                 drawn     ms   draws  state  textures  vertices  clears");
  for (const size of sizes) {
    for (const c of cases) {
      for (const changesOnly of [false, true]) {
        const r = await caseFigures(browser, server.base, size, c, changesOnly);
        console.log(`${`${size[0]}x${size[1]}`.padEnd(10)} ${c[0].padEnd(20)} ${(changesOnly ? "changes" : "whole").padEnd(8)}` +
          `${f1(r.ms)} ${f1(r.draws)}${f1(r.state)}   ${f1(r.textures)}   ${f1(r.vertices)} ${f1(r.clears)}`);
      }
    }
  }
} finally {
  await browser.close();
  server.stop();
}
