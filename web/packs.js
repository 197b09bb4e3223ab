// The game's files come in packs (listed in packs.json, made by
// web/make-packs.py), each holding a part of the game ("title", "cat",
// "music"): the common pictures, and for a language other than English its
// pictures with words in packs of their own, of which the page fetches only
// its language's (Module.texts.code). Each pack of pictures also comes in the
// denser picture sets; the page takes the least dense set with a picture
// pixel for each pixel of its drawing buffer at the game's fit scale over
// 480 x 320 (else the densest), as the runners do: on a denser set it
// fetches the set's packs instead of the 1x ones, but for the title, whose
// 1x pack still comes first for a quick first frame and is shown sharp
// once its set's pack is in (the game moves to a set when its folder comes).
// The title's 1x packs are fetched with the
// program and are in the file system before the game starts; once the
// title is on screen the others follow in the background, one at a time in
// the list's order. A part the game asks for (an animal tapped) is fetched
// at once, ahead of the others. Each mounted pack wakes the game, which
// takes up what was waiting for it (a held tap, the music).
//   Module.packs.ready(part)    true once its packs are mounted; else fetches them first
//   Module.packs.mounted(part)  a promise of the part's packs mounted
//   Module.packs.all()          a promise of every pack of the page mounted (asks for none)
Module["packs"] = (function () {
  const kTitle = "title";
  const language = Module["texts"] ? Module["texts"].code : "en";
  const kDesign = [480, 320];
  // The set for the drawing buffer (web/boot.js), from the sets listed: its
  // folder, or "" for 1x.
  function chooseSet(packs) {
    const size = Module["drawingSize"] ? Module["drawingSize"]() : kDesign;
    const scale = Math.min(size[0] / kDesign[0], size[1] / kDesign[1]);
    const sets = [{ folder: "", density: 1 }];
    packs.forEach(function (pack) {
      if (pack.set && !sets.some(function (set) { return set.folder === pack.set; })) {
        sets.push({ folder: pack.set, density: pack.density });
      }
    });
    sets.sort(function (a, b) { return a.density - b.density; });
    // A hair of slack, as the runners: 1080 / 320 is 3.375 exactly, a width's quotient may not be.
    const fitting = sets.find(function (set) { return set.density >= scale - 1e-6; });
    return (fitting || sets[sets.length - 1]).folder;
  }
  let pictureSet = "";
  // A file under its content-hashed name where the page's map has one.
  const located = function (name) {
    return (typeof DRESSUP_FILES === "object" && DRESSUP_FILES[name]) || name;
  };
  // The page may have asked for the list already (shell.html).
  const listing = (Module["packList"] || fetch(located("packs.json")).then(function (response) {
    if (!response.ok) throw new Error("packs.json: " + response.status);
    return response.json();
  })).then(function (list) {
    // The common packs and this language's own (English's words are
    // common), in the page's picture set (and the title's 1x ones).
    // A part with no pictures (the music) has no twins in the sets.
    pictureSet = chooseSet(list.packs);
    const pictured = new Set(list.packs.filter(function (pack) { return pack.set; }).map(function (pack) { return pack.part; }));
    packList = list.packs.filter(function (pack) {
      const inSet = (pack.set || "") === pictureSet || (!pack.set && (pack.part === kTitle || !pictured.has(pack.part)));
      return (!pack.lang || pack.lang === language) && inSet;
    });
    return packList;
  });
  let packList = null;  // the page's packs, once the list is in
  // A pack that did not come is asked for again after this long at the soonest.
  const kRetryAfter = 2000;
  const fetched = {};   // name -> promise of the pack's bytes
  const settled = {};   // name -> promise of the end of its fetch, mounted or not
  const failedAt = {};  // name -> when its last fetch failed
  const mounts = {};    // name -> promise of its mounting
  const waiters = {};   // name -> resolve of mounts[name]
  const done = new Set();
  let background = false;
  let wanted = null;    // the last pack the game asked for that was not in

  function progress(part) {
    const bar = document.getElementById("progress-bar");
    if (bar) bar.value = part;
  }

  // The names of the page's packs of `part` (none before the list is in).
  function packsOf(part) {
    return (packList || []).filter(function (pack) { return pack.part === part; })
      .map(function (pack) { return pack.name; });
  }

  // The title's 1x packs, which are in before the game starts.
  function isTitle(name) {
    const entry = (packList || []).find(function (pack) { return pack.name === name; });
    return name === kTitle || (entry !== undefined && entry.part === kTitle && !entry.set);
  }

  // The title's packs of a denser set, which are mounted together: the game
  // moves to the set as its folder comes, and then reads each title picture
  // once, in the page's language.
  function isTitleSet(name) {
    const entry = (packList || []).find(function (pack) { return pack.name === name; });
    return entry !== undefined && entry.part === kTitle && !!entry.set;
  }
  const titleSetBuffers = {};
  function mountTitleSet(name, buffer) {
    titleSetBuffers[name] = buffer;
    const names = packsOf(kTitle).filter(isTitleSet);
    if (!names.every(function (other) { return titleSetBuffers[other]; })) return;
    // The common one (listed first) last: its folder is the one the game looks for.
    names.slice().reverse().forEach(function (other) { if (!done.has(other)) mount(other, titleSetBuffers[other]); });
  }

  // The pack's bytes; the title's fill the progress bar as they come.
  function download(entry) {
    const early = entry.name === kTitle && Module["titlePack"];
    return (early || fetch(located(entry.file))).then(function (response) {
      if (!response.ok) throw new Error(entry.file + ": " + response.status);
      if (entry.name !== kTitle || !response.body) return response.arrayBuffer();
      const reader = response.body.getReader();
      const parts = [];
      let got = 0;
      const next = function () {
        return reader.read().then(function (step) {
          if (step.done) return new Blob(parts).arrayBuffer();
          parts.push(step.value);
          got += step.value.length;
          progress(Math.min(1, got / entry.bytes));
          return next();
        });
      };
      return next();
    });
  }

  function mounted(name) {
    if (!mounts[name]) mounts[name] = new Promise(function (resolve) { waiters[name] = resolve; });
    return mounts[name];
  }

  // Writes the pack's files into the file system.
  function mount(name, buffer) {
    const view = new DataView(buffer);
    const headerSize = view.getUint32(0, true);
    const files = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, headerSize)));
    let at = 4 + headerSize;
    files.forEach(function (file) {
      const path = file[0];
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")) || "/");
      FS.writeFile(path, new Uint8Array(buffer, at, file[1]), { canOwn: true });
      at += file[1];
    });
    done.add(name);
    mounted(name);
    waiters[name]();
    if (!isTitle(name) && Module["_dressup_pack_mounted"]) Module["_dressup_pack_mounted"]();
  }

  // Starts fetching the pack unless it is on its way or in, or failed a
  // moment ago; the answer settles once this attempt is over, mounted or not.
  function attempt(name) {
    if (done.has(name)) return Promise.resolve();
    if (fetched[name]) return settled[name];
    if (Date.now() - (failedAt[name] || -Infinity) < kRetryAfter) return Promise.resolve();
    fetched[name] = listing.then(function (packs) {
      const entry = packs.find(function (pack) { return pack.name === name; });
      if (!entry) throw new Error("no pack " + name);
      return download(entry);
    });
    // The title's packs are mounted before the game's main runs (preRun).
    settled[name] = isTitle(name) ? fetched[name] : fetched[name].then(function (buffer) {
      if (isTitleSet(name)) mountTitleSet(name, buffer);
      else mount(name, buffer);
    }).catch(function (error) {
      // Asked for again (a tap waiting for it, a later visit), it is fetched afresh.
      delete fetched[name];
      failedAt[name] = Date.now();
      console.log("dressup: the pack " + name + " did not come (" + (error && error.message || error) + ")");
    });
    return settled[name];
  }

  function load(name) {
    attempt(name);
    return mounted(name);
  }

  // Fetches the part's packs unless in; a promise of all of them mounted.
  function loadPart(part) {
    return listing.then(function () { return Promise.all(packsOf(part).map(load)); });
  }

  function partIn(part) {
    return packList !== null && packsOf(part).every(function (name) { return done.has(name); });
  }

  // The others, one at a time, once the title is on screen; one that does
  // not come is left for a tap to ask for again.
  function fetchInBackground() {
    if (background) return;
    background = true;
    listing.then(function (packs) {
      const rest = packs.map(function (pack) { return pack.name; }).filter(function (name) { return !isTitle(name); });
      const step = function (i) {
        if (i >= rest.length) return;
        // A pack a tap waits for comes alone, with the whole line.
        const first = wanted && !partIn(wanted) ? Promise.all(packsOf(wanted).map(attempt)) : null;
        Promise.resolve(first).then(function () { return attempt(rest[i]); }).then(function () { step(i + 1); });
      };
      step(0);
    });
  }

  // The title's packs (the common one asked for by the page itself where it
  // can) are in the file system before the game's main runs.
  load(kTitle);
  const titleLoaded = listing.then(function () {
    const names = packsOf(kTitle).filter(isTitle);
    names.forEach(attempt);
    return Promise.all(names.map(function (name) { return fetched[name]; })).then(function (buffers) {
      return { names: names, buffers: buffers };
    });
  });
  Module["preRun"] = (Module["preRun"] || []).concat([function () {
    addRunDependency("title pack");
    titleLoaded.then(function (title) {
      title.names.forEach(function (name, i) { mount(name, title.buffers[i]); });
      removeRunDependency("title pack");
    }, function (error) {
      Module["onAbort"]("the game's files did not come: " + (error && error.message || error));
    });
  }]);

  return {
    ready: function (part) {
      if (partIn(part)) return true;
      wanted = part;
      loadPart(part);
      return false;
    },
    mounted: loadPart,
    // Waits only: the packs come one after the other (fetchInBackground).
    all: function () {
      return listing.then(function (packs) {
        return Promise.all(packs.map(function (pack) { return mounted(pack.name); }));
      });
    },
    fetchInBackground: fetchInBackground,
    // The folder of the page's picture set ("" for 1x), once the list is in.
    pictureSet: function () { return pictureSet; },
  };
})();
