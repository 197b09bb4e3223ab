// The parents' settings on the page, in headless Chromium: the panel opens
// only behind the grown-up gate and its choice outlives a reload; the
// address sets music and effects each on its own (the mixer says what
// plays) and a bad value is said once; in a kiosk Escape asks nothing until
// held for three seconds.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import * as web from "./lib.mjs";

const shared = web.forEachFile();

const kNumbers = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];

// The product the gate asks for now.
async function gateAnswer(page) {
  const [, a, b] = (await page.locator("#gate-question").textContent()).match(/what is (\w+) times (\w+)\?/);
  return kNumbers.indexOf(a) * kNumbers.indexOf(b);
}

async function typeOnGate(page, number) {
  for (const digit of String(number)) await page.click(`#gate-${digit}`);
}

// Holds the corner button down for `ms`.
async function holdCorner(page, ms) {
  const box = await page.locator("#parents-button").boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.waitForTimeout(ms);
  await page.mouse.up();
}

function sound(page) {
  return page.evaluate(() => window.dressup.sound());
}

async function openStarted(context, query) {
  const page = await web.openPage(context, `${shared.server.base}/dressup.html${query}`);
  await web.waitForScene(page, "StartScene");
  return page;
}

describe("the parents' settings", () => {
  test("the panel is behind the gate, and what it keeps outlives a reload", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    let page = await openStarted(context, "");
    assert.equal((await sound(page)).music[0], 128, "music at full volume by default");
    await holdCorner(page, 2200);
    await page.locator("#grown-up-gate").waitFor({ state: "visible" });
    // A wrong answer of the right length: another question, the panel shut.
    const answer = await gateAnswer(page);
    await typeOnGate(page, answer % 10 === 9 ? answer - 1 : answer + 1);
    assert.ok(await page.locator("#grown-up-gate").isVisible(), "the gate after a wrong answer");
    assert.ok(await page.locator("#parents-panel").isHidden(), "the panel opened on a wrong answer");
    await typeOnGate(page, await gateAnswer(page));
    await page.locator("#parents-panel").waitFor({ state: "visible" });
    await page.selectOption("#parents-music", "off");
    await page.click("#parents-save");
    await page.locator("#parents-panel").waitFor({ state: "hidden" });
    assert.deepEqual((await sound(page)).music[0], 0, "music silent once kept");

    await page.reload();
    await web.ready(page);
    assert.equal(await page.evaluate(() => Module["parents"].get("music")), "off");
    assert.equal((await sound(page)).music[0], 0, "music silent after the reload");
    assert.equal((await sound(page)).effects[0], 128, "effects at full volume after the reload");
    web.noErrors(page);
    await context.close();
  });

  test("?music=off silences the music but not a tap; ?scan moves the ring; a bad value is said once", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await openStarted(context, "?music=off&scan=0.5&effects=loud");
    // No key is pressed: the ring goes from button to button by itself.
    const rings = async () => new Set((await page.evaluate(() => window.dressup.trace()))
      .filter((entry) => entry.kind === "focus" && entry.tags).map((entry) => JSON.stringify(entry.tags))).size;
    for (let i = 0; i < 40 && (await rings()) < 2; ++i) await page.waitForTimeout(100);
    assert.ok((await rings()) >= 2, "the ring did not scan by itself");
    const before = await sound(page);
    const start = await web.dump(page);
    const [x, y] = await web.pagePoint(page, web.centreOf(start.scene, { tag: 20000 }));
    await page.mouse.click(x, y);
    await web.waitForScene(page, "Cat_SelectCatScene");
    // The music's pack comes after the animals'.
    await page.evaluate(() => Module.packs.mounted("music"));
    const after = await sound(page);
    assert.equal(after.music[0], 0, "music volume");
    assert.equal(after.music[1], 1, "the music goes on, unheard");
    assert.equal(after.effects[0], 128, "effects volume");
    assert.ok(after.effects[1] > before.effects[1], `no effect played on the tap (${before.effects[1]} before, ${after.effects[1]} after)`);
    const bad = page.lines.filter((line) => line.includes("'effects loud'"));
    assert.equal(bad.length, 1, "the bad value said once");
    web.noErrors(page);
    await context.close();
  });

  test("in a kiosk Escape asks nothing; held for three seconds it asks", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 960, height: 640 } });
    const page = await openStarted(context, "?kiosk=on");
    await page.locator("#canvas").focus();
    await page.keyboard.press("Escape");
    const asked = () => page.evaluate(() => window.dressup.trace()).then((t) => web.count(t, { kind: "host", call: "showExitConfirmDlg" }));
    for (let i = 0; i < 20 && (await asked()) === 0; ++i) await page.waitForTimeout(100);
    assert.equal(await asked(), 1, "Escape is still the game's back key");
    await page.waitForTimeout(300);
    assert.ok(await page.locator("#exit-dialog").isHidden(), "Escape asked the exit question in the kiosk");
    await page.keyboard.down("Escape");
    await page.waitForTimeout(1500);
    assert.ok(await page.locator("#hold-ring").isVisible(), "no ring while Escape is held");
    assert.ok(await page.locator("#exit-dialog").isHidden(), "the question came before the hold was over");
    await page.waitForTimeout(1700);
    await page.keyboard.up("Escape");
    await page.locator("#exit-dialog").waitFor({ state: "visible" });
    await page.click("#exit-no");
    await page.locator("#exit-dialog").waitFor({ state: "hidden" });
    web.noErrors(page);
    await context.close();
  });
});
