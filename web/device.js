// The page as a phone or tablet game, around the canvas:
//   - hidden and shown again (a tab switch, the screen off, another app):
//     the game's trip to the background and back, the settings written
//     to storage, and a screen wake lock held only while the game shows;
//   - the first touch asks for fullscreen and a landscape lock where the
//     browser allows them (a refusal is silent; asked once more at most);
//   - F11 turns fullscreen on or off, M turns the sound off or on, as does
//     the page's sound button (remembered in the page's storage);
//   - notices ("Saved to Pictures") over the canvas for two seconds, never
//     part of the game's picture;
//   - on a portrait screen, a drawn hint to turn the phone (no words).
Module["device"] = (function () {
  const kMutedKey = "dressup-muted";
  const kNoticeSeconds = 2;
  let running = false;
  let muted = false;
  let wakeLock = null;
  let askingForLock = false;
  let fullscreenAsks = 0;
  let noticeTimer = 0;

  function byId(id) { return document.getElementById(id); }

  function remembered() {
    try { return window.localStorage.getItem(kMutedKey) === "1"; } catch (refused) { return false; }
  }
  function remember() {
    try { window.localStorage.setItem(kMutedKey, muted ? "1" : "0"); } catch (refused) {}
  }

  function setMuted(off) {
    muted = off;
    remember();
    const button = byId("sound-button");
    button.setAttribute("aria-pressed", off ? "true" : "false");
    button.classList.toggle("off", off);
    if (running) Module["_dressup_mute"](off ? 1 : 0);
  }

  // One ask at a time; a lock granted once the page is hidden (or the game
  // ended) while the browser decided is let go at once.
  function holdScreenOn() {
    if (!running || document.hidden || wakeLock || askingForLock || !("wakeLock" in navigator)) return;
    askingForLock = true;
    navigator.wakeLock.request("screen").then(function (lock) {
      askingForLock = false;
      wakeLock = lock;
      lock.addEventListener("release", function () { if (wakeLock === lock) wakeLock = null; });
      if (!running || document.hidden) letScreenSleep();
    }, function () { askingForLock = false; });
  }

  function letScreenSleep() {
    if (wakeLock) wakeLock.release().catch(function () {});
    wakeLock = null;
  }

  function visibilityChanged() {
    if (!running) return;
    Module["_dressup_background"](document.hidden ? 1 : 0);
    if (document.hidden) letScreenSleep(); else holdScreenOn();
  }

  function isFullscreen() {
    return Boolean(document.fullscreenElement || document.webkitFullscreenElement);
  }

  function enterFullscreen() {
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return Promise.reject(new Error("no fullscreen"));
    return Promise.resolve(request.call(root, { navigationUI: "hide" })).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
    });
  }

  function toggleFullscreen() {
    if (!isFullscreen()) return enterFullscreen().catch(function () {});
    const exit = document.exitFullscreen || document.webkitExitFullscreen;
    if (exit) Promise.resolve(exit.call(document)).catch(function () {});
  }

  // A finger on the page: the first asks for fullscreen, and one more asks
  // again if that was refused.
  // With fullscreen or kiosk in the parents' settings, a click asks too.
  function touched(event) {
    const wanted = event.pointerType === "touch" || Module["parents"].wantsFullscreen();
    if (!wanted || fullscreenAsks >= 2 || isFullscreen()) return;
    fullscreenAsks++;
    enterFullscreen().then(function () { fullscreenAsks = 2; }, function () {});
  }

  function keyPressed(event) {
    if (!running || event.repeat || !byId("exit-dialog").hidden || Module["parents"].isOpen()) return;
    if (event.key === "F11") {
      event.preventDefault();
      // A kiosk stays fullscreen.
      if (!Module["parents"].kiosk()) toggleFullscreen();
    } else if (event.key === "m" || event.key === "M") {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      setMuted(!muted);
    }
  }

  // Shows `text` for `seconds` (default kNoticeSeconds); `whenHidden`, if
  // given, runs as the notice goes, hidden or replaced by the next one.
  // It is large (a parent reads it from across the room) and keeps to the
  // game's bottom left, beside the sound button, short of the Mail button
  // (from 68% of the game's width on, at any size).
  let noticeGone = null;
  function notice(text, seconds, whenHidden) {
    const box = byId("notice");
    const game = byId("canvas").getBoundingClientRect();
    const left = game.left + Math.max(64, game.width * 0.03);
    box.style.left = left + "px";
    box.style.maxWidth = Math.max(120, game.left + game.width * 0.64 - left) + "px";
    box.style.fontSize = Math.round(Math.min(64, Math.max(20, game.height / 14), game.width / 22)) + "px";
    box.textContent = text;
    box.hidden = false;
    clearTimeout(noticeTimer);
    if (noticeGone) noticeGone();
    noticeGone = whenHidden || null;
    noticeTimer = setTimeout(function () {
      box.hidden = true;
      if (noticeGone) noticeGone();
      noticeGone = null;
    }, (seconds || kNoticeSeconds) * 1000);
  }

  // An idle game lets its frame loop sleep; whatever may be for it wakes it.
  function wake() {
    if (running) Module["_dressup_wake"]();
  }
  ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart", "touchmove", "touchend",
   "touchcancel", "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup", "focus", "blur",
   "gamepadconnected", "gamepaddisconnected"]
    .forEach(function (name) { window.addEventListener(name, wake, { capture: true, passive: true }); });
  window.addEventListener("resize", wake);
  document.addEventListener("visibilitychange", wake);
  document.addEventListener("visibilitychange", visibilityChanged);
  document.addEventListener("pointerdown", touched, true);
  document.addEventListener("keydown", keyPressed, true);

  return {
    // The game runs: the page's choices reach it.
    started: function () {
      running = true;
      const button = byId("sound-button");
      button.hidden = false;
      button.addEventListener("click", function () { setMuted(!muted); });
      setMuted(remembered());
      if (document.hidden) visibilityChanged(); else holdScreenOn();
    },
    // The game ended (the player quit).
    stopped: function () {
      running = false;
      letScreenSleep();
      byId("sound-button").hidden = true;
    },
    notice: notice,
    wake: wake,
    isMuted: function () { return muted; },
  };
})();
