// The page's language: ?lang=CODE when the game has it, else the first of
// the browser's languages (navigator.languages) the game has, else English.
// Module["texts"].t(key, first, second) gives a text of the game's tables
// (Module["textTables"], written by the build from game/design/texts/),
// "{1}" and "{2}" filled in; the page's own words are set here, and the
// game's pictures follow Module["texts"].code (WebSession asks for it).
(function () {
  const tables = Module["textTables"] || {};
  // "pt-BR" and "pt_BR" name Portuguese; a code the game lacks, none.
  function codeOf(tag) {
    const code = String(tag || "").toLowerCase().split(/[-_.@]/)[0];
    return Object.prototype.hasOwnProperty.call(tables, code) ? code : "";
  }
  function choose() {
    const asked = new URLSearchParams(window.location.search).get("lang");
    if (asked !== null) return codeOf(asked) || "en";
    const wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (const tag of wanted) {
      if (codeOf(tag)) return codeOf(tag);
    }
    return "en";
  }
  const code = choose();
  const table = tables[code] || {};
  const english = tables["en"] || {};
  function t(key, first, second) {
    const pattern = table[key] !== undefined ? table[key] : (english[key] !== undefined ? english[key] : key);
    return pattern.replace(/\{([12])\}/g, function (all, n) { return String(n === "1" ? first : second); });
  }
  Module["texts"] = { code: code, t: t };

  document.documentElement.lang = code === "zh" ? "zh-Hans" : code;
  function setText(selector, key) {
    const element = document.querySelector(selector);
    if (element) element.textContent = t(key);
  }
  setText("#progress > div", "Loading");
  setText("#exit-question", "QuitQuestion");
  setText("#exit-no", "No");
  setText("#exit-yes", "Yes");
  setText("#play-again .box > div", "ThanksForPlaying");
  setText("#play-again-button", "PlayAgain");
  const sound = document.getElementById("sound-button");
  if (sound) sound.setAttribute("aria-label", t("SoundButton"));
})();
