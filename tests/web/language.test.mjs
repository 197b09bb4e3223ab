// The page's language: ?lang= first, else the first of the browser's
// languages the game has, else English; the page's words and the game's
// pictures with words follow it.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import * as web from "./lib.mjs";

const shared = web.forEachFile();

// The page's words in each language the cases expect.
const kQuitQuestion = { de: "Möchtest du aufhören?", pt: "Queres sair?", fr: "Veux-tu arrêter ?", en: "Do you want to quit?" };

async function open(locale, query, languages) {
  const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, locale });
  const prepare = languages && ((page) => page.addInitScript((list) => {
    Object.defineProperty(navigator, "languages", { get: () => list });
  }, languages));
  const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640&renderer=software${query}`,
    { prepare });
  return { context, page };
}

describe("the page's language", () => {
  const cases = [
    { locale: "de-DE", query: "", expected: "de" },
    { locale: "en-US", query: "", languages: ["ja-JP", "pt-BR", "de"], expected: "pt" },
    { locale: "de-DE", query: "&lang=fr", expected: "fr" },
    { locale: "ja-JP", query: "", expected: "en" },
  ];
  for (const { locale, query, languages, expected } of cases) {
    test(`${locale}${languages ? " " + languages.join(",") : ""}${query}: ${expected}`, async () => {
      const { context, page } = await open(locale, query, languages);
      assert.equal(await page.evaluate(() => document.documentElement.lang), expected);
      assert.equal(await page.locator("#exit-question").textContent(), kQuitQuestion[expected]);
      web.noErrors(page);
      await context.close();
    });
  }

  test("a German browser shows the start scene's German pictures, under the same names", async () => {
    const shots = {};
    const names = {};
    for (const locale of ["de-DE", "en-US"]) {
      const { context, page } = await open(locale, "");
      await web.run(page, ["wait 2"]);
      const dump = await web.dump(page);
      names[locale] = [];
      web.findNode(dump.scene, (n) => { if (n.picture) names[locale].push(n.picture); return false; });
      shots[locale] = await page.locator("#canvas").screenshot();
      web.noErrors(page);
      await context.close();
    }
    assert.deepEqual(names["de-DE"], names["en-US"]);
    assert.ok(names["de-DE"].includes("sy_stb.png"), names["de-DE"].join(" "));
    assert.notDeepEqual(shots["de-DE"], shots["en-US"], "the German start scene shows the English pictures");
  });

  test("a German page fetches and keeps its own language's pictures with words and no other's", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 }, locale: "de-DE" });
    const asked = [];
    context.on("request", (request) => asked.push(new URL(request.url()).pathname.split("/").pop()));
    const page = await web.openPage(context, `${shared.server.base}/dressup.html?qa&size=960x640&renderer=software`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    const packs = (name) => name.endsWith(".pack") ? [name.replace(/\.[0-9a-f]{16}\.pack$/, ".pack")] : [];
    const fetched = asked.flatMap(packs);
    const foreign = (name) => /-(?!de\.)[a-z]+\.pack$/.test(name);
    assert.deepEqual(fetched.filter(foreign), [], "another language's packs fetched");
    // In the page's picture set (and the title's 1x too).
    const set = await page.evaluate(() => Module.packs.pictureSet());
    const german = (part) => `${part}-de${set ? "-" + set : ""}.pack`;
    for (const part of ["title", "cat", "dog", "bear", "rabbit"]) assert.ok(fetched.includes(german(part)), german(part));
    const kept = await page.evaluate(async () => {
      const names = [];
      for (const name of await caches.keys()) {
        for (const request of await (await caches.open(name)).keys()) names.push(new URL(request.url).pathname.split("/").pop());
      }
      return names;
    });
    assert.deepEqual(kept.flatMap(packs).filter(foreign), [], "another language's packs kept offline");
    assert.ok(kept.flatMap(packs).includes(german("cat")), kept.join(" "));
    const folders = await page.evaluate(() => FS.readdir("/assets/lang").filter((name) => !name.startsWith(".")));
    assert.deepEqual(folders, ["de"], "the languages' pictures in the page's files");
    await web.run(page, ["wait 2", "tap @20000", "wait 1"]);
    assert.equal(web.mainLayerClass(await web.dump(page)), "Cat_SelectCatScene");
    assert.ok(await page.evaluate((folder) => FS.analyzePath(`/assets/lang/de/${folder}cat_ui_xzbg.png`).exists, set ? set + "/" : ""),
      "the cat's German pictures");
    web.noErrors(page);
    await context.close();
  });

  test("in German the parents' panel, behind a German gate, speaks German", async () => {
    const { context, page } = await open("de-DE", "");
    await web.waitForScene(page, "StartScene");
    await page.keyboard.press("Control+Alt+P");
    await page.locator("#grown-up-gate").waitFor({ state: "visible" });
    const numbers = ["null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"];
    const [, a, b] = (await page.locator("#gate-question").textContent()).match(/Was ist (\S+) mal (\S+)\?/);
    for (const digit of String(numbers.indexOf(a) * numbers.indexOf(b))) await page.click(`#gate-${digit}`);
    await page.locator("#parents-panel").waitFor({ state: "visible" });
    assert.equal(await page.locator("#parents-title").textContent(), "Einstellungen für Eltern");
    assert.equal(await page.locator("#parents-close").textContent(), "Schließen");
    assert.equal(await page.locator("#parents-music option[value=off]").textContent(), "aus");
    web.noErrors(page);
    await context.close();
  });

  test("in Chinese the dog's title plate has a glyph for every character", async () => {
    const { context, page } = await open("en-US", "&lang=zh");
    await web.run(page, ["wait 1.5", "tap @20001", "wait 0.6", "tap @10003", "wait 1"]);
    const dumped = await web.waitForScene(page, "Dog_DecorateScene");
    const title = web.findNode(dumped.scene, (n) => n.type === "Label" && /[\u4e00-\u9fff]/.test(n.text || ""));
    assert.ok(title, "no Chinese label in the dog's scene");
    assert.equal(title.missingGlyphs, undefined, `"${title.text}" is drawn with boxes`);
    web.noErrors(page);
    await context.close();
  });
});
