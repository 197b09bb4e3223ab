// The page's host for the game: the object the bridge calls for the class
// com/lanx/morva/template/ZVJni, method by method. Every call is recorded
// ({"call":"showAD","args":[true]}) for the trace. Banner and promotion
// calls are only recorded. Saving puts the picture in the page's album (its
// own IndexedDB database) and offers it as a download under the album's
// name ("picture-0001.png", ...); the report reaches the game on a later
// frame. E-mail first asks a grown-up a question (not on the QA driver's
// page), then shares the picture where the browser can share files, else
// downloads it and opens a mail draft in a hidden frame, so the game's page
// never leaves; a notice (traced as the host call "notice") says what
// happened. The exit question is a dialog on the page. Every album request
// completes or fails within the storage's time limit.
Module["host"] = (function () {
  const records = [];
  const reports = [];
  let pending = 0;
  const waiting = [];
  let albumFailing = false;

  function record(call, args) {
    records.push(JSON.stringify({ call: call, args: args || [] }));
  }

  function begin() { pending++; }
  function end() {
    if (--pending === 0) while (waiting.length) waiting.shift()();
  }

  // A notice on the page for `seconds` (or the usual two), recorded for the trace.
  function notice(text, seconds) {
    record("notice", [text]);
    Module["device"].notice(text, seconds);
  }

  function limited(promise, what) {
    return Module["storage"].within(promise, Module["storage"].timeLimit, what);
  }

  function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  // The page's album: pictures under numbered names, as the desktop's
  // album folder names its copies.
  const album = (function () {
    let highestInMemory = 0;
    function open() {
      return new Promise(function (resolve, reject) {
        const request = indexedDB.open("dressup-album", 1);
        request.onupgradeneeded = function () { request.result.createObjectStore("pictures"); };
        request.onsuccess = function () { resolve(request.result); };
        request.onerror = function () { reject(request.error); };
      });
    }
    function number(name) {
      const match = /^picture-(\d{1,9})\.png$/.exec(name);
      return match ? parseInt(match[1], 10) : 0;
    }
    function nameFor(n) { return "picture-" + String(n).padStart(4, "0") + ".png"; }
    return {
      // Resolves with the name the picture was stored under (within the time limit).
      add: function (bytes) {
        return limited(open().then(function (db) {
          return new Promise(function (resolve, reject) {
            const tx = db.transaction("pictures", "readwrite");
            const store = tx.objectStore("pictures");
            let name = "";
            store.getAllKeys().onsuccess = function (event) {
              const highest = event.target.result.reduce(function (h, k) { return Math.max(h, number(String(k))); }, 0);
              name = nameFor(highest + 1);
              highestInMemory = Math.max(highestInMemory, highest + 1);
              store.add({ bytes: bytes, saved: Date.now() }, name);
            };
            tx.oncomplete = function () { db.close(); resolve(name); };
            tx.onerror = tx.onabort = function () { db.close(); reject(tx.error); };
          });
        }), "writing the album");
      },
      // A name when the album cannot be written: the next after this page's own.
      nameInMemory: function () { return nameFor(++highestInMemory); },
      names: function () {
        return limited(open().then(function (db) {
          return new Promise(function (resolve, reject) {
            const request = db.transaction("pictures").objectStore("pictures").getAllKeys();
            request.onsuccess = function () { db.close(); resolve(request.result.map(String)); };
            request.onerror = function () { db.close(); reject(request.error); };
          });
        }), "reading the album");
      },
    };
  })();

  function readPicture(path) {
    try {
      return FS.readFile(path);
    } catch (error) {
      out("dressup: the picture " + path + " cannot be read");
      return null;
    }
  }

  // What a child sees of a save, over the canvas and never in the game's
  // picture: a white flash, the saved picture flying from the whole game
  // into the bottom left corner (above the notice) in a white frame, and
  // the shutter's sound (the game's own file; silent while the sound is off).
  const confirmation = (function () {
    const kShownMs = 2000;  // the notice's own time
    let shown = null;
    function shutter() {
      if (Module["device"].isMuted()) return;
      try {
        const url = URL.createObjectURL(new Blob([FS.readFile("/assets/shutter.wav")], { type: "audio/wav" }));
        const sound = new Audio(url);
        sound.onended = function () { URL.revokeObjectURL(url); };
        const playing = sound.play();
        if (playing) playing.catch(function () { URL.revokeObjectURL(url); });
      } catch (missing) {}
    }
    function layer(tag, game) {
      const node = document.createElement(tag);
      node.style.cssText = "position:fixed;pointer-events:none;left:" + game.left + "px;top:" + game.top +
        "px;width:" + game.width + "px;height:" + game.height + "px;";
      document.body.appendChild(node);
      return node;
    }
    return {
      show: function (bytes) {
        if (shown) shown.forEach(function (node) { node.remove(); });
        const game = document.getElementById("canvas").getBoundingClientRect();
        const url = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
        const picture = layer("img", game);
        picture.id = "saved-picture";
        picture.src = url;
        picture.style.boxShadow = "0 0 0 4px #fff";
        const flash = layer("div", game);
        flash.id = "save-flash";
        flash.style.background = "#fff";
        shown = [picture, flash];
        // A fifth of the game wide, standing above the notice at the left.
        const scale = 0.2;
        const x = game.width * 0.03;
        const y = game.height * (1 - scale) - Math.max(96, game.height * 0.2);
        const calm = window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
        picture.style.transformOrigin = "0 0";
        picture.animate([{ transform: "none" }, { transform: "translate(" + x + "px," + y + "px) scale(" + scale + ")" }],
          { duration: calm ? 0 : 600, easing: "cubic-bezier(0.2, 0.8, 0.3, 1)", fill: "forwards" });
        picture.animate([{ opacity: 1 }, { opacity: 1, offset: 0.8 }, { opacity: 0 }], { duration: kShownMs, fill: "forwards" });
        flash.animate([{ opacity: 0.9 }, { opacity: 0 }], { duration: 300, fill: "forwards" });
        shutter();
        const mine = shown;
        return function () {
          mine.forEach(function (node) { node.remove(); });
          URL.revokeObjectURL(url);
          if (shown === mine) shown = null;
        };
      },
    };
  })();

  const dialog = {
    show: function () {
      const box = document.getElementById("exit-dialog");
      if (!box || !box.hidden) return;
      Module["_dressup_hold"](1);
      // The canvas keeps the keys (the page answers Escape and Enter here),
      // so the game never misses the release of the key that asked.
      box.hidden = false;
    },
    answer: function (quit) {
      document.getElementById("exit-dialog").hidden = true;
      if (!quit) {
        Module["_dressup_hold"](0);
        // Keys go to the canvas again (Escape asks once more).
        document.getElementById("canvas").focus();
        return;
      }
      Module["_dressup_quit"]();
      Module["device"].stopped();
      Module["parents"].stopped();
      Module["storage"].idle().then(function () {
        document.getElementById("canvas").hidden = true;
        document.getElementById("play-again").hidden = false;
      });
    },
  };

  // Shares the picture where the browser can share files, else downloads
  // it and asks for a mail draft.
  function mail(bytes, path) {
    const name = path.split("/").pop();
    const file = new File([bytes.slice()], name, { type: "image/png" });
    const t = Module["texts"].t;
    const subject = t("MailSubject");
    const body = t("MailBody");
    const draft = function () {
      download(bytes.slice(), name);
      const opened = Module["openMailDraft"]("mailto:?subject=" + encodeURIComponent(subject) +
        "&body=" + encodeURIComponent(body + " " + t("PleaseAttach", name)));
      notice(opened ? t("DraftAndDownload", name) : t("DownloadToAttach", name), 6);
    };
    if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
      begin();
      navigator.share({ files: [file], title: subject, text: body }).then(function () {
        notice(t("HandedToShare"));
      }, function (error) {
        // The player closing the sheet is an answer; anything else is not.
        if (!error || error.name !== "AbortError") draft();
      }).finally(end);
      return;
    }
    draft();
  }

  // The grown-up gate before a picture leaves the page by mail: a
  // multiplication written in words, typed on number buttons; a wrong answer
  // brings another question, the cross (or Escape) goes back to the game.
  // While it is up the game is held and the page takes the keys.
  const gate = (function () {
    let box = null;
    let answer = "";
    let typed = "";
    let settle = null;
    function factor() { return 3 + Math.floor(Math.random() * 7); }
    function show() {
      box.querySelector("#gate-typed").textContent = typed + "_";
    }
    function ask() {
      const a = factor();
      const b = factor();
      answer = String(a * b);
      typed = "";
      const t = Module["texts"].t;
      box.querySelector("#gate-question").textContent = t("GateQuestion", t("Number" + a), t("Number" + b));
      show();
    }
    function key(label, id, action) {
      const button = document.createElement("button");
      button.textContent = label;
      button.id = id;
      button.style.cssText = "margin: 0; padding: 0; width: 72px; height: 72px; font-size: 30px";
      button.addEventListener("click", action);
      return button;
    }
    function build() {
      box = document.createElement("div");
      box.id = "grown-up-gate";
      box.className = "overlay";
      box.hidden = true;
      box.setAttribute("role", "dialog");
      box.setAttribute("aria-modal", "true");
      box.setAttribute("aria-labelledby", "gate-question");
      const inner = document.createElement("div");
      inner.className = "box";
      inner.innerHTML = '<div id="gate-question"></div><div id="gate-typed" style="font-size: 30px; margin: 8px"></div>';
      const pad = document.createElement("div");
      pad.style.cssText = "display: grid; grid-template-columns: repeat(3, 72px); gap: 10px; justify-content: center";
      for (const digit of [1, 2, 3, 4, 5, 6, 7, 8, 9]) pad.appendChild(key(String(digit), "gate-" + digit, function () { press(digit); }));
      const cancel = key("\u2715", "gate-cancel", function () { close(false); });
      cancel.className = "secondary";
      cancel.setAttribute("aria-label", Module["texts"].t("Cancel"));
      pad.appendChild(cancel);
      pad.appendChild(key("0", "gate-0", function () { press(0); }));
      inner.appendChild(pad);
      box.appendChild(inner);
      document.body.appendChild(box);
    }
    function close(passed) {
      box.hidden = true;
      Module["_dressup_hold"](0);
      document.getElementById("canvas").focus();
      const done = settle;
      settle = null;
      if (done) done(passed);
    }
    function press(digit) {
      typed += String(digit);
      show();
      if (typed.length < answer.length) return;
      if (typed === answer) close(true);
      else ask();
    }
    window.addEventListener("keydown", function (event) {
      if (!box || box.hidden) return;
      event.stopPropagation();
      event.preventDefault();
      if (event.key === "Escape") close(false);
      else if (/^[0-9]$/.test(event.key)) press(Number(event.key));
    }, true);
    return {
      // Resolves true once the right answer is typed, false on the cross.
      open: function () {
        if (!box) build();
        // One question at a time: a second mail while it is up is dropped.
        if (settle) return Promise.resolve(false);
        return new Promise(function (resolve) {
          settle = resolve;
          ask();
          box.hidden = false;
          Module["_dressup_hold"](1);
        });
      },
    };
  })();

  const zvjni = {
    loadAD: function () { record("loadAD"); },
    showAD: function (show) { record("showAD", [show]); },
    removeAD: function () { record("removeAD"); },
    loadChartBoost: function () { record("loadChartBoost"); },
    showMoreApp: function () { record("showMoreApp"); },
    saveToAlbumWithFile: function (path) {
      record("saveToAlbumWithFile", [path]);
      const bytes = readPicture(path);
      if (!bytes) { reports.push(0); Module["device"].wake(); return; }
      const copy = bytes.slice();
      begin();
      // Where the browser refused storage (said once, at the start) the
      // picture is only downloaded; a run of album failures is said once.
      let kept = Module["storage"].isPersistent();
      const stored = kept ? album.add(copy).then(function (name) {
        albumFailing = false;
        return name;
      }, function (error) {
        if (!albumFailing) out("dressup: the album cannot be written (" + (error && (error.message || error.name) || error) + "); the picture is only downloaded");
        albumFailing = true;
        kept = false;
        return album.nameInMemory();
      }) : Promise.resolve(album.nameInMemory());
      stored.then(function (name) {
        download(copy, name);
        reports.push(1);
        Module["device"].wake();
        // The picture in its corner goes with the notice that says so.
        Module["device"].notice(Module["texts"].t(kept ? "SavedToPictures" : "PictureDownloaded"), 0, confirmation.show(copy));
      }).finally(end);
    },
    shareByEmailWithFile: function (path) {
      record("shareByEmailWithFile", [path]);
      // A grown-up turned e-mail off in the parents' settings.
      if (!Module["parents"].mailOn()) { notice("E-mail is turned off", 4); return; }
      const bytes = readPicture(path);
      if (!bytes) return;
      // The QA driver's page asks nobody, as a headless run does.
      if (Module["qa"]) { mail(bytes, path); return; }
      gate.open().then(function (passed) { if (passed) mail(bytes, path); });
    },
    showPickPhotoWindow: function () { record("showPickPhotoWindow"); },
    // In a kiosk the back key asks nothing: Escape held down does (parents.js).
    showExitConfirmDlg: function () {
      record("showExitConfirmDlg");
      if (!Module["parents"].kiosk()) dialog.show();
    },
    showTJ: function () { record("showTJ"); },
    canShare: function () { record("canShare"); return true; },
  };

  // While the question is up its keys are the page's: taken before the
  // canvas (and the game) can see them. Escape, Enter and Space answer No: a
  // child mashing keys plays on; only the Yes button quits.
  window.addEventListener("keydown", function (event) {
    if (document.getElementById("exit-dialog").hidden) return;
    if (event.key !== "Escape" && event.key !== "Enter" && event.key !== " ") return;
    event.stopPropagation();
    event.preventDefault();
    dialog.answer(false);
  }, true);

  Module["hosts"] = { "com/lanx/morva/template/ZVJni": zvjni };

  return {
    // Delivers the queued save reports to the game; called before each frame.
    pump: function () {
      while (reports.length) Module["_dressup_pictureDidSave"](reports.shift());
    },
    // True while a save report waits for the next frame.
    hasReports: function () { return reports.length > 0; },
    // The calls recorded since the last drain, oldest first.
    drainRecords: function () { return records.splice(0, records.length); },
    // Resolves once the album and sharing work asked for so far is done.
    idle: function () {
      if (pending === 0) return Promise.resolve();
      return new Promise(function (resolve) { waiting.push(resolve); });
    },
    albumNames: function () { return album.names(); },
    // A line for the player on the page, recorded for the trace.
    notice: notice,
    answerExit: dialog.answer,
    // Brings the exit question (a kiosk's Escape held down).
    askExit: dialog.show,
    // The grown-up gate's question; resolves true once it is answered.
    askGrownUp: function () { return gate.open(); },
  };
})();

// Asks the player's mail program for a draft (a page can only ask), in a
// hidden frame: the game's own page never navigates, on any browser.
// True once asked.
Module["openMailDraft"] = Module["openMailDraft"] || function (url) {
  try {
    const frame = document.createElement("iframe");
    frame.hidden = true;
    frame.setAttribute("aria-hidden", "true");
    frame.src = url;
    document.body.appendChild(frame);
    setTimeout(function () { frame.remove(); }, 10000);
    return true;
  } catch (error) {
    return false;
  }
};
