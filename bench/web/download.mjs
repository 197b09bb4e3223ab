// What the page costs to download, in headless Chromium with its network
// and CPU emulation on 127.0.0.1: the bytes before the first frame (as sent,
// compressed where the server compresses), the time to the first frame on a
// slow and a fast mobile network with a 4x slower processor, the bytes of
// the whole first visit (the page's own fetches and the service worker's
// copy of every file) at 960x640 and at 480x320 (the 1x pictures), the wait
// on entering an animal 10 s after the title came on the slow network and
// on tapping a body type as soon as the second animal's selection scene is
// up (its dressing pack may still be on its way), and the bytes of a repeat
// visit, online and offline.
// Each row is printed beside the figure of the build in DRESSUP_WEB_BEFORE
// when that names an earlier build's folder, else beside the figure
// measured on the page as it was before the download work.
//   node bench/web/download.mjs     (bench/web/run sets the environment)
import http from "node:http";

import * as web from "../../tests/web/lib.mjs";

const networks = [
  { name: "Slow 4G (1.6 Mbit/s, 150 ms)", latency: 150, kbits: 1600 },
  { name: "10 Mbit/s, 40 ms", latency: 40, kbits: 10000 },
];
const CPU_SLOWDOWN = 4;
// The first frame is also timed on a phone, which reads the densest pictures.
const phone = { name: "phone 915x412 at 2.625", options: { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true } };
const desktop = { viewport: { width: 960, height: 640 } };
// The smallest drawing buffer, which reads the 1x pictures.
const design = { viewport: { width: 480, height: 320 } };
// The animals entered 10 s after the title came: the first of the
// background fetches and the second.
const entered = [{ name: "the cat", tag: 20000 }, { name: "the dog", tag: 20001 }];
// The body type tapped in the second animal's selection scene, and that scene.
const dressed = { name: "a body type of the dog", animal: 20001, scene: "Dog_SelectDogScene", tag: 10003 };
// Measured on the page as it was (uncompressed files, PNG pictures).
const earlier = { bytes: 5.3e6, firstFrame: [38000, 6900], whole: 5.3e6, repeat: 0 };

// A server in front of `base` that counts the body bytes it passes on, as
// they came from the page's server (compressed or not), each with the time
// it passed.
async function countingProxy(base) {
  const target = new URL(base);
  const counter = {
    parts: [],
    reset() { this.parts = []; },
    get bytes() { return this.bytesUntil(Infinity); },
    bytesUntil(time) { return this.parts.reduce((sum, [at, n]) => sum + (at <= time ? n : 0), 0); },
  };
  const proxy = http.createServer((request, response) => {
    const upstream = http.request({ host: target.hostname, port: target.port, path: request.url, method: request.method,
      headers: { ...request.headers, host: target.host } }, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.on("data", (part) => counter.parts.push([Date.now(), part.length]));
      answer.pipe(response);
    });
    upstream.on("error", (error) => { response.writeHead(502); response.end(String(error)); });
    request.pipe(upstream);
  });
  await new Promise((resolve) => proxy.listen(0, "127.0.0.1", resolve));
  return {
    base: `http://127.0.0.1:${proxy.address().port}`, counter,
    stop: () => { proxy.closeAllConnections(); proxy.close(); },
  };
}

// Milliseconds from the page's start to its first frame, and the clock time
// of that frame.
async function firstFrame(page) {
  await page.waitForFunction(() => Module.timing && Module.timing.firstFrame !== undefined, null, { timeout: 180000 });
  return page.evaluate(() => ({ ms: Module.timing.firstFrame, at: performance.timeOrigin + Module.timing.firstFrame }));
}

async function emulate(context, page, network) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: network.latency,
    downloadThroughput: (network.kbits * 1000) / 8, uploadThroughput: (network.kbits * 1000) / 8,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU_SLOWDOWN });
}

// The first frame's time on `network`, in a fresh context (nothing cached).
async function timedVisit(browser, base, network, options = desktop) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await emulate(context, page, network);
  await page.goto(`${base}/dressup.html`);
  const { ms } = await firstFrame(page);
  await context.close();
  return ms;
}

// Milliseconds from the release of a click on the button `tag` of the
// running scene to the start of the change to the next scene (the wait for
// its pack).
async function waitAfterClick(page, tag) {
  const now = await web.dump(page);
  const from = web.mainLayerClass(now);
  const [x, y] = await web.pagePoint(page, web.centreOf(now.scene, { tag }));
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.up();
  const released = Date.now();
  for (;;) {
    const dumped = await web.dump(page);
    if (dumped.inTransition || web.mainLayerClass(dumped) !== from) break;
    await page.waitForTimeout(50);
  }
  return Date.now() - released;
}

// A fresh context on `network`, `after` ms past the page's first frame.
async function titleAfter(browser, base, network, after) {
  const context = await browser.newContext(desktop);
  const page = await context.newPage();
  await emulate(context, page, network);
  await page.goto(`${base}/dressup.html`);
  await firstFrame(page);
  await page.waitForTimeout(after);
  return { context, page };
}

// The wait on a click on an animal's title button `after` ms past the first frame.
async function enteringAfter(browser, base, network, tag, after) {
  const { context, page } = await titleAfter(browser, base, network, after);
  const waited = await waitAfterClick(page, tag);
  await context.close();
  return waited;
}

// The wait on a click on a body type as soon as the animal's selection
// scene, entered `after` ms past the first frame, is up.
async function dressingAfter(browser, base, network, after) {
  const { context, page } = await titleAfter(browser, base, network, after);
  await waitAfterClick(page, dressed.animal);
  await web.waitForScene(page, dressed.scene);
  // Its buttons' entrance, which takes no tap.
  await page.waitForTimeout(800);
  const waited = await waitAfterClick(page, dressed.tag);
  await context.close();
  return waited;
}

// Bytes before the first frame, of the whole first visit (until the service
// worker holds every file), and of a repeat visit online and offline.
async function firstVisit(page, base, counter) {
  counter.reset();
  await page.goto(`${base}/dressup.html`);
  // The service worker starts fetching right after the first frame.
  const beforeFirstFrame = counter.bytesUntil((await firstFrame(page)).at);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 120000 });
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active.state === "activated");
  return { beforeFirstFrame, whole: counter.bytes };
}

// The bytes of a whole first visit with the browser's window `options`.
async function wholeVisit(browser, base, counter, options) {
  const context = await browser.newContext(options);
  const { whole } = await firstVisit(await context.newPage(), base, counter);
  await context.close();
  return whole;
}

async function countedVisits(browser, base, counter) {
  const context = await browser.newContext(desktop);
  const page = await context.newPage();
  const { beforeFirstFrame, whole } = await firstVisit(page, base, counter);
  counter.reset();
  await page.reload();
  await firstFrame(page);
  const repeat = counter.bytes;
  await context.setOffline(true);
  await page.reload();
  const offline = await firstFrame(page).then(() => true, () => false);
  await context.close();
  return { beforeFirstFrame, whole, repeat, offline };
}

async function measure(browser, dir) {
  const server = await web.startServer(dir);
  const proxy = await countingProxy(server.base);
  try {
    const counted = await countedVisits(browser, proxy.base, proxy.counter);
    const wholeAt1x = await wholeVisit(browser, proxy.base, proxy.counter, design);
    const times = [];
    for (const network of networks) times.push(await timedVisit(browser, proxy.base, network));
    times.push(await timedVisit(browser, proxy.base, networks[0], phone.options));
    const entering = [];
    for (const animal of entered) entering.push(await enteringAfter(browser, proxy.base, networks[0], animal.tag, 10000));
    const dressing = await dressingAfter(browser, proxy.base, networks[0], 10000);
    return { ...counted, wholeAt1x, times, entering, dressing };
  } finally {
    proxy.stop();
    server.stop();
  }
}

const mb = (n) => `${(n / 1e6).toFixed(3)} MB`;
const s = (ms) => `${(ms / 1000).toFixed(1)} s`;
const browser = await web.launch();
try {
  const now = await measure(browser, web.webDir);
  const before = process.env.DRESSUP_WEB_BEFORE ? await measure(browser, process.env.DRESSUP_WEB_BEFORE) : null;
  const was = before
    ? { bytes: before.beforeFirstFrame, firstFrame: before.times, whole: before.whole, repeat: before.repeat,
        entering: before.entering, wholeAt1x: before.wholeAt1x, dressing: before.dressing }
    : earlier;
  const rows = [
    ["bytes before the first frame", mb(was.bytes), mb(now.beforeFirstFrame)],
    ...networks.map((network, i) =>
      [`first frame, ${network.name}, ${CPU_SLOWDOWN}x CPU`, s(was.firstFrame[i]), s(now.times[i])]),
    [`first frame, ${phone.name}, ${networks[0].name}`, was.firstFrame[networks.length] ? s(was.firstFrame[networks.length]) : "-",
      s(now.times[networks.length])],
    ["whole game downloaded, 960x640 at dpr 1 (page and service worker)", mb(was.whole), mb(now.whole)],
    ["whole game downloaded, 480x320 at dpr 1 (the 1x pictures)", was.wholeAt1x ? mb(was.wholeAt1x) : "-",
      mb(now.wholeAt1x)],
    ...entered.map((animal, i) => [`entering ${animal.name} 10 s after the title, ${networks[0].name}`,
      was.entering ? s(was.entering[i]) : "-", `${s(now.entering[i])} wait`]),
    [`${dressed.name}, on entering it 10 s after the title, ${networks[0].name}`,
      was.dressing !== undefined ? s(was.dressing) : "-", `${s(now.dressing)} wait`],
    ["a repeat visit", `${was.repeat} bytes`, `${now.repeat} bytes, offline ${now.offline ? "plays" : "FAILS"}`],
  ];
  console.log(`page download, Chromium network and CPU emulation on 127.0.0.1 (${before ? "measured" : "earlier"} | now)`);
  for (const [name, a, b] of rows) console.log(`${name.padEnd(90)} ${a.padStart(12)}   ${b}`);
} finally {
  await browser.close();
}
