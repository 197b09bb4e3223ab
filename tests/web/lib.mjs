// Shared pieces of the browser tests: the page's server, the browser, a
// page that counts console and page errors, and readers of the dump.
//   DRESSUP_WEB_DIR        the built page (build-web)
//   DRESSUP_RUNNER         the native runner, for pictures to compare with
//   DRESSUP_PLAYWRIGHT     the folder playwright-core is installed in
//   DRESSUP_CHROMIUM       the browser (default /usr/bin/chromium)
//   DRESSUP_WEB_KEEP       a folder to keep the compared pictures in
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import readline from "node:readline";
import { after, before } from "node:test";

const require = createRequire(path.join(process.env.DRESSUP_PLAYWRIGHT || ".", "node_modules", "x.js"));
const { chromium } = require("playwright-core");

export const webDir = process.env.DRESSUP_WEB_DIR || "build-web";
export const runner = process.env.DRESSUP_RUNNER || "build/dressup";

// Starts web/serve.py on a free port of 127.0.0.1, serving `dir`; it stops by itself.
export async function startServer(dir = webDir) {
  const script = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "..", "web", "serve.py");
  const child = spawn("python3", [script, "--dir", dir, "--idle", "120", "--lifetime", "1200"],
    { stdio: ["ignore", "pipe", "inherit"] });
  const first = await new Promise((resolve, reject) => {
    readline.createInterface({ input: child.stdout }).once("line", resolve);
    child.once("exit", (code) => reject(new Error(`the server ended (${code})`)));
  });
  const base = first.trim().replace(/\/dressup\.html$/, "");
  return { base, stop: () => child.kill() };
}

// The page's server and a browser for one test file: started before its
// tests and stopped after them (the fields are set once the tests run).
export function forEachFile() {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.stop();
  });
  return shared;
}

export function noErrors(page) {
  assert.deepEqual(page.errors, [], "console or page errors");
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.DRESSUP_CHROMIUM || "/usr/bin/chromium",
    args: ["--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
  });
}

// A page of `context` that records every console line (`lines`) and every
// console error and page error (`errors`); it has started the game unless
// `started` is false. `prepare(page)` runs before the page loads.
export async function openPage(context, url, { started = true, prepare } = {}) {
  const page = await context.newPage();
  if (prepare) await prepare(page);
  page.errors = [];
  page.lines = [];
  page.on("console", (message) => {
    page.lines.push(message.text());
    if (message.type() === "error") page.errors.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => page.errors.push(`page: ${error.message}`));
  await page.goto(url);
  if (started) await ready(page);
  return page;
}

export async function ready(page) {
  await page.waitForFunction(() => window.dressup !== undefined);
  await page.evaluate(() => window.dressup.ready);
}

// Rejects when `promise` takes longer than `ms` (a page that stopped answering).
export function within(promise, ms, what) {
  let timer;
  const late = new Promise((resolve, reject) => { timer = setTimeout(() => reject(new Error(`${what}: no answer in ${ms} ms`)), ms); });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Saves the picture on the display scene and lets the host's report arrive.
export async function save(page) {
  await tapPicture(page, "ui_button_save.png");
  await run(page, ["frames 5"]);
}

// The SHA-256 of a file in the page's folder, or null where there is none.
export function digest(page, path) {
  return page.evaluate(async (file) => {
    let bytes;
    try { bytes = window.dressup.readFile(file); } catch (missing) { return null; }
    const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    return Array.from(hash, (b) => b.toString(16).padStart(2, "0")).join("");
  }, path);
}

export function command(page, line) {
  return page.evaluate((text) => window.dressup.command(text), line);
}

// Runs each line and fails on the first answer that is not "ok" or JSON.
export async function run(page, lines) {
  let answer = "";
  for (const line of lines) {
    answer = await command(page, line);
    if (answer !== "ok" && !answer.startsWith("{")) throw new Error(`'${line}' answered '${answer}'`);
  }
  return answer;
}

export async function dump(page) {
  return JSON.parse(await command(page, "dump -"));
}

// Depth-first over visible nodes, as the runner's tag lookup sees them.
export function findNode(node, test) {
  if (!node || !node.visible) return null;
  if (test(node)) return node;
  for (const child of node.children || []) {
    const found = findNode(child, test);
    if (found) return found;
  }
  return null;
}

// The window-pixel centre of the first visible node showing `picture` or with `tag`.
export function centreOf(scene, { picture, tag }) {
  const node = findNode(scene, (n) => (picture !== undefined ? n.picture === picture : n.tag === tag));
  if (!node) throw new Error(`no visible node ${picture || tag}`);
  const [left, top, width, height] = node.rect;
  return [left + width / 2, top + height / 2];
}

export function mainLayerClass(dumped) {
  return (dumped.scene.children || []).map((c) => c.class).find((c) => /Scene$/.test(c) && c !== "engine::Scene");
}

export async function tapPicture(page, picture) {
  const [x, y] = centreOf((await dump(page)).scene, { picture });
  return run(page, [`tap ${x} ${y}`]);
}

// The cat's whole road up to its display scene, by the driver's commands.
export async function playCatToDisplay(page) {
  await run(page, ["wait 1.5", "tap @20000", "wait 0.6", "tap @10003", "wait 0.6", "tap @70001", "wait 1", "tap @101", "wait 1"]);
  await tapPicture(page, "cat_ui_button_done.png");
  await run(page, ["wait 1", "tap @9000", "wait 1", "tap @101", "wait 1", "tap @9001", "wait 1", "tap @101", "wait 1"]);
  await tapPicture(page, "cat_ui_button_done.png");
  await run(page, ["wait 1"]);
}

export function count(trace, fields) {
  return trace.filter((entry) => Object.entries(fields).every(([k, v]) => JSON.stringify(entry[k]) === JSON.stringify(v))).length;
}

// Waits (in real time) until the running scene's main layer is `name` and no transition runs.
export async function waitForScene(page, name) {
  for (let i = 0; i < 100; ++i) {
    const dumped = await dump(page);
    if (mainLayerClass(dumped) === name && !dumped.inTransition) return dumped;
    await page.waitForTimeout(100);
  }
  throw new Error(`no ${name}`);
}

// The page position of a window pixel of the canvas.
export async function pagePoint(page, [x, y]) {
  const box = await page.locator("#canvas").boundingBox();
  const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  return [box.x + (x * box.width) / size[0], box.y + (y * box.height) / size[1]];
}
