// One page test body in three browser engines. `openEngine(name, ...)`
// gives a page with the part of the Page interface the helpers of lib.mjs
// use (evaluate, waitForTimeout, locator(selector).boundingBox, mouse.click,
// touchscreen.tap), plus what differs between the engines: loading and
// reloading the page, the console and page errors seen, the files
// downloaded, and closing everything the engine started.
//   chromium  playwright-core and Debian's chromium (see lib.mjs)
//   firefox   puppeteer-core over WebDriver BiDi and Debian's firefox-esr
//   webkit    selenium-webdriver, WebKitGTK's WebKitWebDriver and its
//             MiniBrowser, under an Xvfb of its own
//   DRESSUP_ENGINES_NPM  the folder puppeteer-core and selenium-webdriver are installed in
//   DRESSUP_FIREFOX      the browser (default /usr/bin/firefox-esr)
//   DRESSUP_WEBKIT_DRIVER  the WebDriver server (default /usr/bin/WebKitWebDriver)
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import { createRequire } from "node:module";
import net from "node:net";
import os from "node:os";
import path from "node:path";

import * as web from "./lib.mjs";

const require = createRequire(path.join(process.env.DRESSUP_ENGINES_NPM || ".", "node_modules", "x.js"));

export const engines = ["chromium", "firefox", "webkit"];

// What a page waits for before it counts as loaded: the game runs.
const ready = () => window.dressup !== undefined && window.dressup.ready.then(() => true);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Gives up on `promise` after `ms`, naming `what`.
function within(ms, what, promise) {
  let timer;
  const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${what}: no answer in ${ms} ms`)), ms); });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Polls `fn` in the page until it gives a true value.
async function poll(page, fn, what, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    let value;
    try {
      value = await within(5000, what, page.evaluate(fn));
    } catch (error) {
      value = undefined; // between two documents
    }
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what}: not in ${ms} ms`);
    await sleep(100);
  }
}

// The files that appear in `folder` (downloads end there).
function filesIn(folder) {
  try {
    return fs.readdirSync(folder).filter((name) => !/\.(part|download)$/.test(name) && !name.startsWith(".")).sort();
  } catch (missing) {
    return [];
  }
}

// Children this process started, stopped by their process id at the latest
// when it ends, and the pages not closed yet.
const children = new Set();
const opened = new Set();
process.on("exit", () => { for (const child of children) child.kill("SIGKILL"); });

function start(command, args, options) {
  const child = spawn(command, args, options);
  children.add(child);
  child.once("exit", () => children.delete(child));
  child.stop = async () => {
    if (child.exitCode !== null || child.signalCode !== null) return;
    const ended = new Promise((resolve) => child.once("exit", resolve));
    child.kill("SIGTERM");
    await within(5000, `${command} ending`, ended).catch(() => child.kill("SIGKILL"));
  };
  return child;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Records console errors and page errors in the page itself, for an engine
// whose driver cannot listen to them; the page's own console.error still runs.
const recorder = `<script>window.__dressupErrors = [];
(function () {
  var list = window.__dressupErrors, error = console.error;
  console.error = function () { list.push("console: " + Array.prototype.map.call(arguments, String).join(" ")); return error.apply(console, arguments); };
  window.addEventListener("error", function (event) { list.push("page: " + event.message); });
  window.addEventListener("unhandledrejection", function (event) { list.push("page: " + (event.reason && event.reason.message || event.reason)); });
})();</script>`;

// A server in front of `base` that passes every request through and puts
// the recorder into the page's HTML (the service worker then keeps that copy).
export async function startRecordingProxy(base) {
  const target = new URL(base);
  const proxy = http.createServer((request, response) => {
    const upstream = http.request({ host: target.hostname, port: target.port, path: request.url, method: request.method,
      headers: { ...request.headers, host: target.host, "accept-encoding": "identity" } }, (answer) => {
      const page = /^\/(dressup\.html)?(\?|$)/.test(request.url) && /text\/html/.test(answer.headers["content-type"] || "");
      if (!page) {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
        return;
      }
      const parts = [];
      answer.on("data", (part) => parts.push(part));
      answer.on("end", () => {
        const html = Buffer.concat(parts).toString("utf8").replace(/(<meta charset="utf-8">)/i, `$1\n${recorder}`);
        const body = Buffer.from(html, "utf8");
        response.writeHead(answer.statusCode, { ...answer.headers, "content-length": body.length });
        response.end(body);
      });
    });
    upstream.on("error", (error) => { response.writeHead(502); response.end(String(error)); });
    request.pipe(upstream);
  });
  await new Promise((resolve) => proxy.listen(0, "127.0.0.1", resolve));
  return { base: `http://127.0.0.1:${proxy.address().port}`, stop: () => new Promise((resolve) => {
    proxy.close(resolve);
    proxy.closeAllConnections();
  }) };
}

// The parts every engine's page shares: errors and downloads seen, reload by script.
function finish(page, { name, pageErrors, downloads, close }) {
  page.engine = name;
  // Console and page errors so far, in every document the page has shown.
  page.pageErrors = pageErrors;
  // The names of the files downloaded so far (polled: a download takes a
  // moment), or null where the engine keeps them out of sight.
  page.downloads = async (expected = 1, ms = 5000) => {
    if (!downloads) return null;
    const end = Date.now() + ms;
    let names = await downloads();
    while (names.length < expected && Date.now() < end) {
      await sleep(100);
      names = await downloads();
    }
    return names;
  };
  page.load = async (url) => {
    await page.navigate(url);
    await poll(page, ready, `${name}: the game at ${url}`);
  };
  // A reload started by the page's script, the same way in every engine.
  page.reloadGame = async () => {
    await page.beforeUnload?.();
    await page.evaluate(() => { window.__dressupOld = true; setTimeout(() => location.reload(), 0); return true; });
    await poll(page, () => window.__dressupOld === undefined && window.dressup !== undefined && window.dressup.ready.then(() => true),
      `${name}: the game after a reload`);
  };
  page.close = () => within(20000, `${name}: closing`, close());
  return page;
}

async function openChromium({ width, height, touch }) {
  const browser = await web.launch();
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: touch, acceptDownloads: true });
  const raw = await context.newPage();
  const errors = [];
  const names = [];
  raw.on("console", (message) => { if (message.type() === "error") errors.push(`console: ${message.text()}`); });
  raw.on("pageerror", (error) => errors.push(`page: ${error.message}`));
  raw.on("download", (download) => names.push(download.suggestedFilename()));
  const page = {
    raw,
    evaluate: (fn, arg) => raw.evaluate(fn, arg),
    waitForTimeout: (ms) => raw.waitForTimeout(ms),
    locator: (selector) => raw.locator(selector),
    mouse: raw.mouse,
    touchscreen: raw.touchscreen,
    navigate: (url) => raw.goto(url),
  };
  return finish(page, {
    name: "chromium",
    pageErrors: async () => errors.slice(),
    downloads: async () => names.slice().sort(),
    close: () => browser.close(),
  });
}

async function openFirefox({ width, height, work }) {
  const puppeteer = require("puppeteer-core");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.DRESSUP_FIREFOX || "/usr/bin/firefox-esr",
    headless: true,
    protocolTimeout: 60000,
    userDataDir: path.join(work, "profile"),
  });
  const folder = path.join(work, "downloads");
  fs.mkdirSync(folder);
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath: folder } });
  const raw = await context.newPage();
  await raw.setViewport({ width, height });
  const errors = [];
  raw.on("console", (message) => { if (message.type() === "error") errors.push(`console: ${message.text()}`); });
  raw.on("pageerror", (error) => errors.push(`page: ${error.message}`));
  const page = {
    raw,
    evaluate: (fn, arg) => raw.evaluate(fn, arg),
    waitForTimeout: sleep,
    locator: (selector) => ({ boundingBox: async () => (await raw.$(selector)).boundingBox() }),
    mouse: { click: (x, y) => raw.mouse.click(x, y) },
    touchscreen: { tap: (x, y) => raw.touchscreen.tap(x, y) },
    navigate: (url) => raw.goto(url),
  };
  return finish(page, {
    name: "firefox",
    pageErrors: async () => errors.slice(),
    downloads: async () => filesIn(folder),
    close: async () => {
      const child = browser.process();
      await within(10000, "firefox: closing", browser.close()).catch(() => child?.kill("SIGKILL"));
    },
  });
}

// Xvfb on a display number it picks itself (-displayfd), stopped by its process id.
async function startXvfb() {
  const xvfb = start("Xvfb", ["-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x900x24"],
    { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  const display = await within(10000, "Xvfb", new Promise((resolve, reject) => {
    let text = "";
    xvfb.stdio[3].on("data", (part) => {
      text += part;
      if (text.includes("\n")) resolve(`:${text.trim()}`);
    });
    xvfb.once("exit", (code) => reject(new Error(`Xvfb ended (${code})`)));
  }));
  return { display, stop: xvfb.stop };
}

async function startWebKitDriver(display, work) {
  const port = await freePort();
  const home = path.join(work, "home");
  fs.mkdirSync(home);
  const driver = start(process.env.DRESSUP_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver", [`--port=${port}`],
    { stdio: ["ignore", "ignore", "pipe"], env: { ...process.env, DISPLAY: display, HOME: home } });
  // Its browser's warnings (no session bus here) are kept for a failure's message only.
  let said = "";
  driver.stderr.on("data", (part) => { said = (said + part).slice(-4000); });
  const url = `http://127.0.0.1:${port}`;
  const end = Date.now() + 10000;
  for (;;) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driver.exitCode}): ${said}`);
    try {
      if ((await fetch(`${url}/status`)).ok) break;
    } catch (notYet) {
      if (Date.now() > end) throw new Error("WebKitWebDriver: no answer in 10 s");
    }
    await sleep(100);
  }
  return { url, stop: driver.stop };
}

async function openWebKit({ width, height, work }) {
  const { Builder, Capabilities } = require("selenium-webdriver");
  const { Origin } = require("selenium-webdriver/lib/input");
  const xvfb = await startXvfb();
  let server;
  let driver;
  try {
    server = await startWebKitDriver(xvfb.display, work);
    driver = await within(30000, "webkit: a session", new Builder().usingServer(server.url)
      .withCapabilities(new Capabilities().set("browserName", "MiniBrowser")).build());
    await driver.manage().setTimeouts({ script: 30000, pageLoad: 30000 });
    // The window's rectangle holds the browser's toolbar too: grown until the page has width x height.
    await driver.manage().window().setRect({ x: 0, y: 0, width, height });
    const [innerWidth, innerHeight] = await driver.executeScript("return [window.innerWidth, window.innerHeight];");
    await driver.manage().window().setRect({ x: 0, y: 0, width: 2 * width - innerWidth, height: 2 * height - innerHeight });
  } catch (error) {
    await driver?.quit().catch(() => {});
    await server?.stop();
    await xvfb.stop();
    throw error;
  }
  // The page's own recorder restarts with each document: collected before each reload.
  const errors = [];
  const collect = async () => {
    const seen = await driver.executeScript("return window.__dressupErrors ? window.__dressupErrors.splice(0) : ['no recorder in the page'];")
      .catch((error) => [`the page cannot be read: ${error.message}`]);
    errors.push(...seen);
  };
  const click = (x, y) => driver.actions({ async: true }).move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
    .press().release().perform();
  const page = {
    driver,
    evaluate: (fn, arg) => driver.executeScript(`return (${fn}).apply(null, arguments);`, arg),
    waitForTimeout: sleep,
    locator: (selector) => ({
      boundingBox: () => driver.executeScript((s) => {
        const r = document.querySelector(s).getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
      }, selector),
    }),
    mouse: { click },
    // The driver's touch actions arrive as mouse events: a tap is a click.
    touchscreen: { tap: click },
    navigate: (url) => driver.get(url),
    beforeUnload: collect,
  };
  return finish(page, {
    name: "webkit",
    pageErrors: async () => { await collect(); return errors.slice(); },
    // MiniBrowser under automation keeps no download where a test can find it.
    downloads: null,
    close: async () => {
      await within(10000, "webkit: quitting", driver.quit()).catch(() => {});
      await server.stop();
      await xvfb.stop();
    },
  });
}

// A page of engine `name` in a window of width x height CSS pixels (with
// touch where the engine has it), and the temporary folder it works in.
export async function openEngine(name, { width = 960, height = 640, touch = true } = {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), `dressup-${name}-`));
  const open = { chromium: openChromium, firefox: openFirefox, webkit: openWebKit }[name];
  if (!open) throw new Error(`no engine ${name}`);
  let page;
  try {
    page = await open({ width, height, touch, work });
  } catch (error) {
    fs.rmSync(work, { recursive: true, force: true });
    throw error;
  }
  const close = page.close;
  page.close = async () => {
    opened.delete(page);
    try {
      await close();
    } finally {
      fs.rmSync(work, { recursive: true, force: true });
    }
  };
  opened.add(page);
  return page;
}

// Closes what a failed or timed-out test left open, and stops every process started here.
export async function closeAll() {
  for (const page of [...opened]) await page.close().catch(() => {});
  for (const child of children) child.kill("SIGKILL");
}
