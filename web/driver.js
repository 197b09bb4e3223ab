// The QA driver: the headless runner's script commands through the page.
//   await window.dressup.command("tap @20000")  -> "ok", a JSON line, or "error: ..."
//   window.dressup.trace()                       -> the trace entries so far
// With ?qa in the address the game moves only when a command steps it, so
// a script gives the same dumps and trace on every run. Commands run one at
// a time, in the order given; each answers once the host's work it started
// (album, sharing) and the write-back of the writable folder are done.
window.dressup = (function () {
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

  return {
    ready: ready,
    // Called by the page once the game runs.
    started: function () { started(); },
    command: function (line) {
      const text = String(line);
      const bad = badCharacter(text);
      const run = queue.then(function () { return ready; }).then(function () {
        if (bad) return "error: " + bad + ": the line is refused";
        const answer = Module.ccall("dressup_command", "string", ["string"], [text]);
        return settle().then(function () { return answer; });
      });
      queue = run.catch(function () {});
      return run;
    },
    trace: function () {
      let text = "";
      try { text = FS.readFile("/tmp/trace.jsonl", { encoding: "utf8" }); } catch (missing) { return []; }
      return text.split("\n").filter(Boolean).map(function (line) { return JSON.parse(line); });
    },
    // "webgl" or "software".
    renderer: function () { return Module.ccall("dressup_renderer", "string", [], []); },
    albumNames: function () { return Module["host"].albumNames(); },
    // Reads a file the game or a command wrote (a "shot" picture, a dump).
    readFile: function (path) { return FS.readFile(path); },
  };
})();
