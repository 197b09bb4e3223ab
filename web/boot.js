// The page around the game: the progress bar while the files load, the
// canvas fitted to the window (sharp at the device's pixel ratio), the
// writable folder mounted before the start, and a plain message where the
// browser cannot run the game.
//   ?qa               the game moves only under QA commands (see driver.js)
//   ?size=WxH         a fixed drawing buffer of W x H pixels
//   ?renderer=software  SDL's software renderer instead of WebGL
//   ?renderer=webgl     WebGL even where it is emulated by the processor
//   ?storagelimit=MS    the time limit of the browser's storage (see storage.js)
// The game is laid out once the page has a real size (not in a frame
// hidden at load), on a drawing buffer of at most 4096 pixels a side, and
// again whenever the page changes shape.
(function () {
  const params = new URLSearchParams(window.location.search);
  const qa = params.has("qa");
  // WebGL drawn by the processor (no graphics chip: SwiftShader, llvmpipe)
  // is several times slower than SDL's own software renderer, which then
  // draws instead; ?renderer=webgl or =software decides outright.
  function webglIsEmulated() {
    try {
      const gl = document.createElement("canvas").getContext("webgl");
      if (!gl) return false;
      const info = gl.getExtension("WEBGL_debug_renderer_info");
      const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
      const lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
      return /SwiftShader|llvmpipe|softpipe|Software/i.test(name);
    } catch (error) {
      return false;
    }
  }
  const asked = params.get("renderer");
  const software = asked === "software" || (asked !== "webgl" && webglIsEmulated());
  const fixed = /^(\d{2,5})x(\d{2,5})$/.exec(params.get("size") || "");
  const ratio = fixed ? 1 : (window.devicePixelRatio || 1);
  // The drawing buffer's longest side at most: the picture keeps its shape.
  const kLargestSide = 4096;
  // A page narrower or lower than this (a frame hidden at load, a 1x1
  // window) has no real size yet: the game is laid out once it has one.
  const kSmallestSide = 64;
  let width = 0;
  let height = 0;
  const canvas = document.getElementById("canvas");

  function byId(id) { return document.getElementById(id); }

  function hasRealSize() {
    return fixed || (window.innerWidth >= kSmallestSide && window.innerHeight >= kSmallestSide);
  }

  // The landscape shapes the game's layout handles, width over height (as
  // runner/GameShape.h): a page of another shape shows the nearest one.
  const kNarrowest = 1.25;
  const kWidest = 2.4;

  // The drawing buffer for a landscape page of across x high pixels.
  function landscape(across, high) {
    if (across > high * kWidest) return [Math.round(high * kWidest), high];
    if (across < high * kNarrowest) return [across, Math.round(across / kNarrowest)];
    return [across, high];
  }

  // The drawing buffer for the page's size now, capped. The game is
  // landscape: on a portrait screen it is shown at full width, in the
  // design's shape (480 x 320).
  // The game takes the safe area's shape, so that a notch narrows the game
  // rather than adding bars inside what is left.
  function measure() {
    const size = drawingSize();
    width = size[0];
    height = size[1];
  }

  // The drawing buffer's size for the page's shape now, [width, height].
  function drawingSize() {
    const area = safeArea();
    const across = Math.round(area.width * ratio);
    const portrait = area.height > area.width;
    const wanted = fixed ? [parseInt(fixed[1], 10), parseInt(fixed[2], 10)]
      : portrait ? [across, Math.round(across * 320 / 480)]
      : landscape(across, Math.round(area.height * ratio));
    const scale = Math.min(1, kLargestSide / Math.max(wanted[0], wanted[1]));
    return [Math.max(1, Math.round(wanted[0] * scale)), Math.max(1, Math.round(wanted[1] * scale))];
  }
  // The packs choose their picture set by it (web/packs.js).
  Module["drawingSize"] = drawingSize;

  // Resolves once the page has a real size.
  function sized() {
    if (hasRealSize()) return Promise.resolve();
    return new Promise(function (resolve) {
      const check = function () {
        if (!hasRealSize()) return;
        window.removeEventListener("resize", check);
        clearInterval(poll);
        resolve();
      };
      window.addEventListener("resize", check);
      // A frame shown again does not always tell its page.
      const poll = setInterval(check, 250);
    });
  }

  const served = window.location.protocol !== "file:";
  const notServed = Module["texts"].t("NotServed");

  function showMessage(text) {
    byId("progress").hidden = true;
    canvas.hidden = true;
    byId("message-text").textContent = text;
    byId("message").hidden = false;
  }

  // The screen's safe area: the window less the notch and rounded corners.
  function safeArea() {
    const style = getComputedStyle(byId("safe-area"));
    const inset = function (side) { return parseFloat(style["padding" + side]) || 0; };
    const left = inset("Left");
    const top = inset("Top");
    return { left: left, top: top,
             width: Math.max(1, window.innerWidth - left - inset("Right")),
             height: Math.max(1, window.innerHeight - top - inset("Bottom")) };
  }

  // The largest box of the game's shape inside the safe area, centred: a new
  // window shape refits the scene rather than cropping or stretching it. On
  // a portrait screen a drawn phone in the free space below asks for a turn.
  function fit() {
    if (!width || !height) return;
    const area = safeArea();
    const scale = Math.min(area.width / width, area.height / height);
    const shownWidth = Math.floor(width * scale);
    const shownHeight = Math.floor(height * scale);
    const portrait = area.height > area.width && width >= height;
    const top = area.top + (area.height - shownHeight) / 2;
    canvas.style.width = shownWidth + "px";
    canvas.style.height = shownHeight + "px";
    canvas.style.left = Math.round(area.left + (area.width - shownWidth) / 2) + "px";
    canvas.style.top = Math.round(top) + "px";
    const hint = byId("turn-hint");
    const free = area.top + area.height - (top + shownHeight);
    hint.hidden = !portrait || free < 64;
    if (!hint.hidden) {
      const side = Math.min(free * 0.7, area.width * 0.5);
      hint.style.width = hint.style.height = Math.round(side) + "px";
      hint.style.left = Math.round(area.left + (area.width - side) / 2) + "px";
      hint.style.top = Math.round(top + shownHeight + (free - side) / 2) + "px";
    }
  }

  Module["canvas"] = canvas;
  Module["timing"] = { pageStart: performance.timeOrigin };
  Module["setStatus"] = function (text) {
    const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (match) byId("progress-bar").value = parseFloat(match[1]) / parseFloat(match[2]);
  };
  Module["qa"] = qa;
  Module["onAbort"] = function (what) {
    if (!served) return showMessage(notServed);
    showMessage(Module["texts"].t("BrowserCannotRun", what));
  };
  Module["print"] = function (text) { console.log(text); };
  Module["printErr"] = function (text) { console.warn(text); };
  Module["postRun"] = [function () {
    // A QA game starts with every file in, as the headless runner does, so
    // a script gives the same dumps and trace however fast the files came.
    if (qa) Module["packs"].fetchInBackground();
    const files = qa ? Module["packs"].all() : Promise.resolve();
    Promise.all([Module["storage"].mount("/data"), sized(), files]).then(function () {
      measure();
      fit();
      if (!Module["_dressup_start"](width, height, qa ? 1 : 0, software ? 1 : 0)) {
        showMessage(Module["texts"].t("CouldNotStart"));
        return;
      }
      started = true;
      byId("progress").hidden = true;
      canvas.hidden = false;
      // SDL sizes the canvas when it makes its window: the page's fit wins.
      fit();
      canvas.focus();
      requestAnimationFrame(function () {
        Module["timing"].firstFrame = performance.now();
        // The rest of the game's files come while the title is on screen.
        Module["packs"].fetchInBackground();
        window.dressup.started();
        Module["device"].started();
        Module["parents"].started();
        Module["packs"].all().then(keepOffline);
      });
    });
  }];

  // After one visit the page starts, plays and saves with no network
  // (sw.js). Asked for once every pack is in, so that its own copy of the
  // files neither holds up the first frame nor fetches a pack the page is
  // fetching (its copies are then checked with the server, not downloaded
  // again); by then this page has every file it needs, so a new build that
  // has come in whole may take over (it serves from the next visit on).
  function keepOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    function takeOver(worker) {
      if (worker) worker.postMessage("take-over");
    }
    // The worker keeps the packs of this page's language and picture set (sw.js).
    const language = Module["texts"] ? Module["texts"].code : "en";
    const set = Module["packs"].pictureSet();
    navigator.serviceWorker.register("sw.js?lang=" + encodeURIComponent(language) + "&set=" + encodeURIComponent(set)).then(function (registration) {
      takeOver(registration.waiting);
      registration.addEventListener("updatefound", function () {
        const worker = registration.installing;
        worker.addEventListener("statechange", function () {
          if (worker.state === "installed") takeOver(worker);
        });
      });
    }).catch(function (error) {
      console.log("dressup: no offline copy (" + (error && error.message || error) + ")");
    });
  }

  // A new page shape (a rotation, a resized window, a split screen): once
  // the game runs it gets a drawing buffer of the new shape and lays itself
  // out again for it, in place.
  let started = false;
  function reshape() {
    if (started && !fixed) {
      const before = width + "x" + height;
      measure();
      if (width + "x" + height !== before) Module["_dressup_resize"](width, height);
    }
    fit();
  }

  if (!served) showMessage(notServed);
  window.addEventListener("resize", reshape);
  window.addEventListener("orientationchange", reshape);
  // The canvas takes every gesture: no page zoom, scrolling or menu.
  ["contextmenu", "selectstart", "dragstart", "gesturestart"].forEach(function (name) {
    document.addEventListener(name, function (event) { event.preventDefault(); });
  });
  document.addEventListener("touchmove", function (event) { event.preventDefault(); }, { passive: false });
  // A touch that cannot be cancelled (every touchcancel, a touchmove while
  // the browser scrolls) is left alone: the browser would only log that the
  // attempt was ignored. SDL asks to cancel every touch event it handles.
  if (window.TouchEvent) {
    const preventDefault = Event.prototype.preventDefault;
    Object.defineProperty(TouchEvent.prototype, "preventDefault", {
      configurable: true,
      writable: true,
      value: function () { if (this.cancelable && this.type !== "touchcancel") preventDefault.call(this); },
    });
  }
  byId("exit-yes").addEventListener("click", function () { Module["host"].answerExit(true); });
  byId("exit-no").addEventListener("click", function () { Module["host"].answerExit(false); });
  byId("play-again-button").addEventListener("click", function () { window.location.reload(); });
})();
