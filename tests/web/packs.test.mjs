// The page in parts: the title is drawn before any animal's pictures are
// asked for, and a tap on an animal whose pictures are still on their way
// keeps its pressed look, with no selection scene until they are in.
import assert from "node:assert/strict";
import { test } from "node:test";

import * as web from "./lib.mjs";

const shared = web.forEachFile();
const animals = ["cat", "dog", "bear", "rabbit"];

test("the first frame is drawn before any animal's pack is asked for, and every pack follows", async () => {
  const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
  const asked = [];
  // Names as listed, without the content digest the page asks for them by.
  context.on("request", (request) => asked.push({
    name: new URL(request.url()).pathname.split("/").pop().replace(/\.[0-9a-f]{16}(\.[a-z]+)$/, "$1"), at: Date.now() }));
  const page = await web.openPage(context, `${shared.server.base}/dressup.html?size=960x640`);
  const firstFrame = await page.evaluate(() => performance.timeOrigin + Module.timing.firstFrame);
  await page.evaluate(() => Module.packs.all());
  // Started on the title's 1x pictures, the game reads the 2x set once its title pack is in.
  assert.equal(await page.evaluate(() => Module.pictureDensity), 2);
  for (const animal of animals) {
    // In the page's picture set.
    const request = asked.find((r) => new RegExp(`^${animal}(-[0-9.]+x)?\\.pack$`).test(r.name));
    assert.ok(request, `${animal}.pack asked for`);
    assert.ok(request.at >= firstFrame, `${animal}.pack asked for ${firstFrame - request.at} ms before the first frame`);
  }
  web.noErrors(page);
  await context.close();
});

test("with only the title's pack in, the title opens no missing file, and a tap on the cat keeps its pressed look until the cat's pack is in", async () => {
  const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
  // Every pack but the title's is held back; the cat's comes when released.
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await context.route(/\/(?!title[.-])[a-z]+(-[0-9.]+x)?\.([0-9a-f]{16}\.)?pack$/, async (route) => {
    if (!/\/cat(-[0-9.]+x)?\.([0-9a-f]{16}\.)?pack$/.test(route.request().url())) return;
    await released;
    await route.continue();
  });
  const page = await web.openPage(context, `${shared.server.base}/dressup.html?size=960x640`);
  // The logo moves in, then the animal buttons fade in.
  await page.waitForTimeout(2500);
  const title = await web.waitForScene(page, "StartScene");
  const [x, y] = await web.pagePoint(page, web.centreOf(title.scene, { tag: 20000 }));
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForTimeout(1500);
  const held = await web.dump(page);
  assert.equal(web.mainLayerClass(held), "StartScene", "no selection scene while the pack is out");
  assert.equal(held.inTransition, false);
  const button = web.findNode(held.scene, (node) => node.tag === 20000);
  assert.equal(button.selected, true, "the cat's button keeps its pressed look");
  const missing = page.lines.filter((line) => /cannot load picture|sound file "(?!game\.mp3)/.test(line));
  assert.deepEqual(missing, [], "files the title opened that its pack lacks");

  release();
  await page.evaluate(() => Module.packs.mounted("cat"));
  const selection = await web.waitForScene(page, "Cat_SelectCatScene");
  const pictures = [];
  const walk = (node) => { if (node.picture) pictures.push(node.picture); (node.children || []).forEach(walk); };
  walk(selection.scene);
  assert.ok(pictures.some((picture) => picture.startsWith("cat_")), "the cat's pictures on its selection scene");
  web.noErrors(page);
  await context.close();
});

// The picture set each page reads, by its drawing buffer's pixels at the
// game's fit scale over 480x320: its packs, and no animal's pack of another set.
const setCases = [
  { name: "a 480x320 page", options: { viewport: { width: 480, height: 320 } }, set: "", density: 1 },
  { name: "a 960x640 page", options: { viewport: { width: 960, height: 640 } }, set: "2x", density: 2 },
  { name: "a phone (915x412 at 2.625)", set: "3.375x", density: 3.375,
    options: { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true } },
];
for (const { name, options, set, density } of setCases) {
  test(`${name} reads the ${set || "1x"} pictures, fetched in that set's packs alone`, async () => {
    const context = await shared.browser.newContext(options);
    // The page's own requests: the service worker, once registered after the
    // first frame, asks for its set's packs again to keep them.
    const asked = [];
    context.on("request", (request) => request.serviceWorker() || asked.push(new URL(request.url()).pathname.split("/").pop()
      .replace(/\.[0-9a-f]{16}(\.[a-z]+)$/, "$1")));
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&renderer=software`);
    assert.equal(await page.evaluate(() => Module.pictureDensity), density);
    const suffix = set ? `-${set}` : "";
    for (const animal of animals) {
      const own = asked.filter((file) => file.startsWith(`${animal}`) && file.endsWith(".pack"));
      assert.deepEqual(own.sort(), [`${animal}${suffix}.pack`, `${animal}_dress${suffix}.pack`], `${animal}'s packs`);
    }
    assert.ok(asked.includes("title.pack"), "the title's 1x pack first");
    assert.ok(asked.includes("music.pack"), "the music, which has no picture sets");
    if (set) assert.ok(asked.includes(`title${suffix}.pack`), `the title's ${set} pack`);
    web.noErrors(page);
    await context.close();
  });
}

test("an animal's selection scene opens with its dressing pictures still out, and a body type keeps its pressed look until they are in", async () => {
  const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
  // Every animal's dressing pack is held back; the cat's comes when released.
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await context.route(/\/[a-z]+_dress[^/]*\.pack$/, async (route) => {
    if (!/\/cat_dress[^/]*\.pack$/.test(route.request().url())) return;
    await released;
    await route.continue();
  });
  const page = await web.openPage(context, `${shared.server.base}/dressup.html?size=960x640`);
  const press = async (tag) => {
    const [x, y] = await web.pagePoint(page, web.centreOf((await web.dump(page)).scene, { tag }));
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.up();
  };
  await page.waitForTimeout(2500);
  await web.waitForScene(page, "StartScene");
  await press(20000);
  await web.waitForScene(page, "Cat_SelectCatScene");
  await page.waitForTimeout(800);
  await press(10003);
  await page.waitForTimeout(1000);
  const held = await web.dump(page);
  assert.equal(web.mainLayerClass(held), "Cat_SelectCatScene", "no dressing scene while its pack is out");
  assert.equal(web.findNode(held.scene, (node) => node.tag === 10003).selected, true, "the body type keeps its pressed look");
  const missing = page.lines.filter((line) => /cannot load picture/.test(line));
  assert.deepEqual(missing, [], "pictures the selection scene opened that its pack lacks");

  release();
  await page.evaluate(() => Module.packs.mounted("cat_dress"));
  await web.waitForScene(page, "Cat_DecorateScene");
  web.noErrors(page);
  await context.close();
});
