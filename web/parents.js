// The parents' settings on the page: the keys of the desktop's parents.conf
// (music, effects, mail, fullscreen, kiosk, scan, lang), kept in the
// browser's storage and set by a grown-up in a panel behind the grown-up
// gate. The panel is reached by holding the small button in the top right
// corner for two seconds, or by Ctrl+Alt+P; either way the gate's question
// comes first. A school's deployment may set them in the address instead
// (dressup.html?kiosk=on&music=off): the address wins over the stored
// choice for that visit and is never stored. A value the game does not take
// is ignored and said once in the console.
//   music, effects, mail, fullscreen, kiosk   on | off
//   scan                                      seconds, 0.25 to 60 (or off)
//   lang                                      a language, as de or pt_BR
// Kiosk: fullscreen is asked for on the first touch or click, Escape reaches
// the game as its back key but asks nothing (and, where the browser can
// lock it, does not leave fullscreen); holding Escape for three seconds (a
// ring fills in the middle) and letting go brings the exit question.
Module["parents"] = (function () {
  const kStoreKey = "dressup-parents";
  const kPressMs = 2000;
  const kHoldMs = 3000;
  const kKeys = ["music", "effects", "mail", "fullscreen", "kiosk", "scan", "lang"];
  const kDefaults = { music: "on", effects: "on", mail: "on", fullscreen: "off", kiosk: "off", scan: "off", lang: "" };
  const kLanguages = ["", "en", "de", "fr", "es", "it", "pt", "nl", "pl", "tr", "zh"];
  const reported = new Set();
  let stored = {};
  let fromAddress = {};
  let panel = null;
  let running = false;
  // The panel's words, from the game's text tables (lang.js).
  const kLabels = { music: "SettingMusic", effects: "SettingEffects", mail: "SettingMail", fullscreen: "SettingFullscreen",
    kiosk: "SettingKiosk", scan: "SettingScan", lang: "SettingLanguage" };
  const kChoices = { "": "BrowsersLanguage", on: "SettingOn", off: "SettingOff" };
  function t(key, first) { return Module["texts"].t(key, first); }

  function byId(id) { return document.getElementById(id); }

  // The value as the game takes it, or null.
  function valid(key, value) {
    const text = String(value).trim();
    if (key === "scan") {
      if (text === "off" || text === "0") return "off";
      const seconds = Number(text);
      return /^\d+(\.\d+)?$/.test(text) && seconds >= 0.25 && seconds <= 60 ? text : null;
    }
    if (key === "lang") return /^[A-Za-z_-]{2,16}$/.test(text) || text === "" ? text : null;
    return text === "on" || text === "off" ? text : null;
  }

  // The good settings of `source`; a bad one is said once.
  function checked(source, where) {
    const good = {};
    for (const key of Object.keys(source)) {
      if (kKeys.indexOf(key) < 0) continue;
      const value = valid(key, source[key]);
      if (value !== null) { good[key] = value; continue; }
      const line = "dressup: the parents' setting '" + key + " " + source[key] + "' " + where +
        " is not one the game takes; it is ignored";
      if (!reported.has(line)) { reported.add(line); console.warn(line); }
    }
    return good;
  }

  function readStored() {
    let text = null;
    try { text = window.localStorage.getItem(kStoreKey); } catch (refused) { return {}; }
    if (!text) return {};
    try {
      const parsed = JSON.parse(text);
      if (parsed && typeof parsed === "object") return checked(parsed, "in the browser's storage");
    } catch (broken) {}
    checked({ stored: text }, "in the browser's storage");
    return {};
  }

  function readAddress() {
    const params = new URLSearchParams(window.location.search);
    const asked = {};
    for (const key of kKeys) if (params.has(key)) asked[key] = params.get(key);
    return checked(asked, "in the address");
  }

  function get(key) {
    if (key in fromAddress) return fromAddress[key];
    if (key in stored) return stored[key];
    return kDefaults[key];
  }
  function on(key) { return get(key) === "on"; }

  // The settings reach the game: music and effects each on its own (the
  // sound button's mute stays above them), and the scanning ring.
  function apply() {
    if (!running) return;
    Module["_dressup_music"](on("music") ? 1 : 0);
    Module["_dressup_effects"](on("effects") ? 1 : 0);
    Module["_dressup_scan"](get("scan") === "off" ? 0 : Number(get("scan")));
    Module["device"].wake();
  }

  // --- The panel.
  function row(key, choices) {
    const label = document.createElement("label");
    label.style.cssText = "display: flex; justify-content: space-between; gap: 16px; margin: 6px 0";
    label.textContent = t(kLabels[key]);
    const select = document.createElement("select");
    select.id = "parents-" + key;
    select.style.cssText = "font: inherit; min-width: 7em; min-height: 40px";
    for (const choice of choices) {
      const option = document.createElement("option");
      option.value = choice;
      option.textContent = choice in kChoices ? t(kChoices[choice]) : choice;
      select.appendChild(option);
    }
    label.appendChild(select);
    return label;
  }

  function build() {
    panel = document.createElement("div");
    panel.id = "parents-panel";
    panel.className = "overlay";
    panel.hidden = true;
    panel.setAttribute("role", "dialog");
    panel.setAttribute("aria-modal", "true");
    panel.setAttribute("aria-labelledby", "parents-title");
    const box = document.createElement("div");
    box.className = "box";
    box.style.textAlign = "left";
    const title = document.createElement("div");
    title.id = "parents-title";
    title.style.cssText = "font-weight: bold; margin-bottom: 8px";
    title.textContent = t("ParentsTitle");
    box.appendChild(title);
    for (const key of ["music", "effects", "mail", "fullscreen", "kiosk"]) box.appendChild(row(key, ["on", "off"]));
    box.appendChild(row("scan", ["off", "1", "2", "3", "5"]));
    box.appendChild(row("lang", kLanguages));
    const note = document.createElement("div");
    note.id = "parents-address";
    note.style.cssText = "font-size: 16px; max-width: 22em";
    box.appendChild(note);
    const buttons = document.createElement("div");
    buttons.style.textAlign = "center";
    const close = document.createElement("button");
    close.id = "parents-close";
    close.className = "secondary";
    close.textContent = t("Close");
    close.addEventListener("click", function () { hide(); });
    const save = document.createElement("button");
    save.id = "parents-save";
    save.textContent = t("Save");
    save.addEventListener("click", function () { keep(); hide(); });
    buttons.appendChild(close);
    buttons.appendChild(save);
    box.appendChild(buttons);
    panel.appendChild(box);
    document.body.appendChild(panel);
  }

  function show() {
    if (!panel) build();
    for (const key of kKeys) {
      const select = byId("parents-" + key);
      const value = key in stored ? stored[key] : kDefaults[key];
      // A stored scan of other seconds than the choices is kept as it is.
      if (!Array.from(select.options).some(function (option) { return option.value === value; })) {
        const option = document.createElement("option");
        option.value = option.textContent = value;
        select.appendChild(option);
      }
      select.value = value;
    }
    const overridden = Object.keys(fromAddress);
    byId("parents-address").textContent = overridden.length
      ? t("AddressSets", overridden.map(function (key) { return t(kLabels[key]); }).join(", ")) : "";
    panel.hidden = false;
    Module["_dressup_hold"](1);
    byId("parents-save").focus();
  }

  function hide() {
    panel.hidden = true;
    Module["_dressup_hold"](0);
    byId("canvas").focus();
  }

  // Stores the panel's choices and applies them.
  function keep() {
    const chosen = {};
    for (const key of kKeys) chosen[key] = byId("parents-" + key).value;
    stored = checked(chosen, "chosen");
    try {
      window.localStorage.setItem(kStoreKey, JSON.stringify(stored));
      Module["host"].notice(t("SettingsKept"));
    } catch (refused) {
      Module["host"].notice(t("SettingsNotKept"), 6);
    }
    apply();
  }

  function isOpen() {
    const gate = byId("grown-up-gate");
    return Boolean(panel && !panel.hidden) || Boolean(gate && !gate.hidden);
  }

  // The gate first; the panel once it is passed.
  function ask() {
    if (!running || isOpen() || !byId("exit-dialog").hidden) return;
    Module["host"].askGrownUp().then(function (passed) { if (passed) show(); });
  }

  // --- The corner button: held for kPressMs, it asks.
  function cornerButton() {
    const button = document.createElement("button");
    button.id = "parents-button";
    button.setAttribute("aria-label", t("ParentsButton"));
    button.textContent = "\u2699";
    button.style.cssText = "position: fixed; width: 32px; height: 32px; padding: 0; border: 0; border-radius: 16px;" +
      "top: calc(env(safe-area-inset-top, 0px) + 6px); right: calc(env(safe-area-inset-right, 0px) + 6px);" +
      "background: rgba(255, 255, 255, 0.3); color: #333; font-size: 20px; line-height: 32px; touch-action: none";
    let timer = 0;
    const cancel = function () { clearTimeout(timer); timer = 0; };
    button.addEventListener("pointerdown", function (event) {
      event.preventDefault();
      event.stopPropagation();
      cancel();
      timer = setTimeout(function () { timer = 0; ask(); }, kPressMs);
    });
    ["pointerup", "pointerleave", "pointercancel"].forEach(function (name) { button.addEventListener(name, cancel); });
    // A tap or a click on it is not a tap on the game.
    button.addEventListener("click", function (event) { event.stopPropagation(); });
    document.body.appendChild(button);
    return button;
  }

  // --- Kiosk: Escape held for kHoldMs asks the exit question.
  const hold = (function () {
    let since = 0;
    let ring = null;
    let frame = 0;
    function draw() {
      const share = Math.min(1, (performance.now() - since) / kHoldMs);
      ring.style.background = "conic-gradient(#fff " + share * 360 + "deg, rgba(0, 0, 0, 0.45) 0)";
      frame = since ? requestAnimationFrame(draw) : 0;
    }
    function reset() {
      since = 0;
      if (ring) ring.hidden = true;
      cancelAnimationFrame(frame);
    }
    function press() {
      if (since) return;
      since = performance.now();
      if (!ring) {
        ring = document.createElement("div");
        ring.id = "hold-ring";
        ring.setAttribute("aria-hidden", "true");
        ring.style.cssText = "position: fixed; left: 50%; top: 50%; width: 160px; height: 160px; margin: -80px;" +
          "border-radius: 50%; pointer-events: none; -webkit-mask: radial-gradient(circle, transparent 52px, #000 53px);" +
          "mask: radial-gradient(circle, transparent 52px, #000 53px)";
        document.body.appendChild(ring);
      }
      ring.hidden = false;
      draw();
    }
    function release() {
      const full = since && performance.now() - since >= kHoldMs;
      reset();
      if (full) Module["host"].askExit();
    }
    return { press: press, release: release, reset: reset };
  })();

  function keyDown(event) {
    if (!running) return;
    if (panel && !panel.hidden) {
      // The panel's own keys; Escape closes it unchanged.
      if (event.key === "Escape") { event.preventDefault(); hide(); }
      event.stopPropagation();
      return;
    }
    if (event.ctrlKey && event.altKey && (event.key === "p" || event.key === "P")) {
      event.preventDefault();
      ask();
      return;
    }
    if (event.key === "Escape" && !event.repeat && on("kiosk") && !isOpen() && byId("exit-dialog").hidden) hold.press();
  }
  function keyUp(event) {
    if (event.key === "Escape") hold.release();
  }

  // Escape leaves a browser's fullscreen unless the page holds it: in a
  // kiosk it does (where the browser can), so only a long press leaves.
  function lockEscape() {
    if (!on("kiosk") || !navigator.keyboard || !navigator.keyboard.lock) return;
    if (document.fullscreenElement) navigator.keyboard.lock(["Escape"]).catch(function () {});
  }

  stored = readStored();
  fromAddress = readAddress();
  window.addEventListener("keydown", keyDown, true);
  window.addEventListener("keyup", keyUp, true);
  window.addEventListener("blur", function () { hold.reset(); });
  document.addEventListener("fullscreenchange", lockEscape);

  return {
    // The game runs: the settings reach it, and the corner button shows.
    started: function () {
      running = true;
      cornerButton();
      apply();
    },
    stopped: function () {
      running = false;
      hold.reset();
      const button = byId("parents-button");
      if (button) button.remove();
    },
    // The setting now in force ("on", "off", seconds, a language, or "" for lang).
    get: get,
    kiosk: function () { return on("kiosk"); },
    mailOn: function () { return on("mail"); },
    // Fullscreen is asked for on the first touch or click.
    wantsFullscreen: function () { return on("kiosk") || on("fullscreen"); },
    // The panel or its gate is up: the page's own keys wait.
    isOpen: isOpen,
  };
})();
