// The QA driver: the headless runner's script commands through the page.
//   await window.dressup.command("tap @20000")  -> "ok", a JSON line, or "error: ..."
//   window.dressup.trace()                       -> the trace entries so far
// With ?qa in the address the game moves only when a command steps it, so
// a script gives the same dumps and trace on every run. Commands run one at
// a time, in the order given; each answers once the host's work it started
// (album, sharing) and the write-back of the writable folder are done.
// The page never freezes under a command: in the live page `wait S` and
// `frames N` let the game's own loop run for S seconds or N frames; with
// ?qa a long wait is stepped in slices with the browser's turn between them.
// A line longer than kLongestLine characters is refused.
window.dressup = (function () {
  const kLongestLine = 65536;
  // Frames stepped at once before the browser gets its turn.
  const kSlice = 60;
  // The runner's own limit of a wait, in seconds.
  const kLongestWait = 3600;
  let started;
  const ready = new Promise(function (resolve) { started = resolve; });
  let queue = Promise.resolve();

  // A NUL would cut the line short on its way into the game, and a lone
  // surrogate has no UTF-8 form (it would arrive as another character):
  // such a line is refused here, as the game refuses broken bytes.
  function badCharacter(line) {
    for (let i = 0; i < line.length; i++) {
      const c = line.charCodeAt(i);
      if (c === 0) return "a NUL character at column " + (i + 1);
      if (c >= 0xD800 && c <= 0xDBFF) {
        const next = line.charCodeAt(i + 1);
        if (next >= 0xDC00 && next <= 0xDFFF) { i++; continue; }
      }
      if (c >= 0xD800 && c <= 0xDFFF) return "a lone surrogate at column " + (i + 1);
    }
    return "";
  }

  function settle() {
    return Promise.all([Module["host"].idle(), Module["storage"].idle()]);
  }

  // One line to the game, passed on the heap (the stack is small).
  function send(line) {
    const size = lengthBytesUTF8(line) + 1;
    const text = Module["_malloc"](size);
    if (!text) return "error: no memory for the line";
    try {
      stringToUTF8(line, text, size);
      return UTF8ToString(Module["_dressup_command"](text));
    } finally {
      Module["_free"](text);
    }
  }

  // The browser's next frame (or a moment, where a hidden page draws none).
  function nextFrame() {
    return new Promise(function (resolve) {
      requestAnimationFrame(function () { resolve(); });
      setTimeout(resolve, 50);
    });
  }

  // In the live page the game runs by itself: waiting is letting it.
  function waitLive(match) {
    if (match[1] === "wait") {
      return new Promise(function (resolve) { setTimeout(resolve, parseFloat(match[2]) * 1000); }).then(function () { return "ok"; });
    }
    let left = parseInt(match[2], 10);
    const loop = function () { return left-- > 0 ? nextFrame().then(loop) : "ok"; };
    return loop();
  }

  // A long QA wait, as the same number of frames, a slice at a time.
  function waitSliced(frames) {
    const loop = function () {
      if (frames <= 0) return "ok";
      const now = Math.min(frames, kSlice);
      frames -= now;
      const answer = send("frames " + now);
      if (answer !== "ok") return answer;
      return nextFrame().then(loop);
    };
    return loop();
  }

  function answer(line) {
    if (line.length > kLongestLine) return "error: the line is longer than " + kLongestLine + " characters";
    const bad = badCharacter(line);
    if (bad) return "error: " + bad + ": the line is refused";
    let wait = /^\s*(wait|frames)\s+(\d{1,9}(?:\.\d+)?)\s*$/.exec(line);
    // Out of range: the game's parser answers with the reason.
    if (wait && parseFloat(wait[2]) > (wait[1] === "wait" ? kLongestWait : kLongestWait * 60)) wait = null;
    if (wait && !Module["qa"] && (wait[1] === "wait" || /^\d+$/.test(wait[2]))) return waitLive(wait);
    if (wait && Module["qa"] && wait[1] === "wait" && parseFloat(wait[2]) > 2) {
      // The game's frames are 1/60 s long: as the runner counts them.
      return waitSliced(Math.round(parseFloat(wait[2]) * 60));
    }
    if (wait && Module["qa"] && wait[1] === "frames" && /^\d+$/.test(wait[2]) && parseInt(wait[2], 10) > kSlice * 2) {
      return waitSliced(parseInt(wait[2], 10));
    }
    return send(line);
  }

  return {
    ready: ready,
    // Called by the page once the game runs.
    started: function () { started(); },
    command: function (line) {
      const text = String(line);
      const run = queue.then(function () { return ready; }).then(function () {
        return Promise.resolve(answer(text)).then(function (answered) {
          return settle().then(function () { return answered; });
        });
      });
      queue = run.catch(function () {});
      return run;
    },
    trace: function () {
      let text = "";
      try { text = FS.readFile("/tmp/trace.jsonl", { encoding: "utf8" }); } catch (missing) { return []; }
      return text.split("\n").filter(Boolean).map(function (line) { return JSON.parse(line); });
    },
    // What the mixer does: { music: [volume, playing], effects: [volume, played] }.
    sound: function () {
      const words = UTF8ToString(Module["_dressup_sound_state"]()).split(" ");
      return { music: [Number(words[1]), Number(words[2])], effects: [Number(words[4]), Number(words[5])] };
    },
    // "webgl" or "software".
    renderer: function () { return UTF8ToString(Module["_dressup_renderer"]()); },
    albumNames: function () { return Module["host"].albumNames(); },
    // Reads a file the game or a command wrote (a "shot" picture, a dump).
    readFile: function (path) { return FS.readFile(path); },
  };
})();
