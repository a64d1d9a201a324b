// The page around the game: reads the run's options from the address, shows the download's progress,
// keeps the saves folder in the browser's storage, starts and pauses the sound with the page, and
// says plainly what failed when the game cannot start.
"use strict";
(function () {
  const loading = document.getElementById("loading");
  const progress = document.getElementById("progress");
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  let failed = false;
  window.ggPage = { started: performance.now(), firstFrame: 0, ended: null, failure: null, downloads: [] };

  function fail(what) {
    if (failed) return;
    failed = true;
    loading.hidden = true;
    document.getElementById("failure-text").textContent = what;
    document.getElementById("failure").hidden = false;
    console.error("Glitter Gallop cannot start: " + what);
  }

  // The address's options are the command line's, for the few that make sense in a page:
  // ?autoplay=win lets the bot play, ?headless runs the logic only (for measurements), and so on.
  const params = new URLSearchParams(location.search);
  const args = [];
  const flags = { autoplay: "--autoplay", seed: "--seed", lang: "--lang", frames: "--frames", dt: "--dt",
                  clock: "--clock" };
  for (const [name, flag] of Object.entries(flags)) {
    if (params.has(name)) args.push(flag, params.get(name));
  }
  if (params.has("headless")) args.push("--headless");
  // The platform bridge offers the browser's vibrator as a phone's of API level 26 (timed one-shots and
  // waveforms); the haptics read that level from the operating-system text.
  args.push("--os", "Web browser, vibrator bridge API-26");
  // ?input=FILE replays an input script (a --record file) from beside the page, as --input does.
  let recording = null;
  if (params.has("input")) {
    recording = new URL(params.get("input"), location.href);
    if (recording.origin !== location.origin) {
      console.warn("input: only a script from this site is replayed, not " + recording.href);
      recording = null;
    } else {
      args.push("--input", "/input/recording.txt");
    }
  }
  // ?quiet keeps the game's log lines in the page (window.ggPage.lines) instead of the console: with a
  // DevTools client attached (the browser test) every console line is a message to it, which would
  // count in the test's frame times; a phone has no such client.
  const quiet = params.has("quiet");
  window.ggPage.lines = [];
  const saves = "/saves";
  args.push("--data-dir", saves);

  const probe = document.createElement("canvas").getContext("webgl2");
  if (!probe) {
    fail("This browser gives no WebGL2, which the game draws with. A current Chrome, Firefox or Safari has it; " +
         "check that hardware acceleration is not switched off.");
    return;
  }

  // Progress: the WebAssembly and the packed assets, by the bytes each has arrived of.
  const parts = { wasm: [0, 0], data: [0, 0] };
  function showProgress(text) {
    let loaded = 0, total = 0;
    for (const [l, t] of Object.values(parts)) { loaded += l; total += t; }
    if (total > 0) progress.style.width = Math.min(100, (100 * loaded) / total).toFixed(1) + "%";
    if (text) status.textContent = text;
  }

  // Keeps the saves folder in IndexedDB. A write is durable once its sync has finished; the game asks
  // for one after every commit of its store, and the page asks again when it is hidden or closed.
  let syncing = false, again = false;
  function flushSaves() {
    if (typeof FS === "undefined") return;
    if (syncing) { again = true; return; }
    syncing = window.ggPage.syncing = true;
    FS.syncfs(false, (err) => {
      syncing = window.ggPage.syncing = false;
      window.ggPage.savesCopied = (window.ggPage.savesCopied || 0) + 1;
      if (err) console.warn("saves: the browser's storage refused the sync: " + err);
      if (again) { again = false; flushSaves(); }
    });
  }

  // Browsers start sound only from a user's gesture: the first tap resumes the audio context.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function resumeAudio() {
    const ctx = audioContext();
    if (ctx && ctx.state === "suspended" && !document.hidden) ctx.resume();
  }
  for (const type of ["touchstart", "touchend", "pointerdown", "keydown"]) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }
  document.addEventListener("visibilitychange", () => {
    const ctx = audioContext();
    if (document.hidden) {
      if (ctx) ctx.suspend();
      flushSaves();
    } else if (ctx && navigator.userActivation && navigator.userActivation.hasBeenActive) {
      ctx.resume();
    }
  });
  window.addEventListener("pagehide", flushSaves);

  // Phones drop a backgrounded page's WebGL context; the game comes back by a reload, saves intact.
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault();
    flushSaves();
    status.textContent = "Getting the meadow back…";
    loading.hidden = false;
  });
  canvas.addEventListener("webglcontextrestored", () => {
    const reload = () => (window.ggPage.syncing ? setTimeout(reload, 50) : location.reload());
    reload();
  });

  // Two fingers would otherwise zoom the page on some phones despite the viewport's settings.
  canvas.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });
  canvas.addEventListener("touchstart", (e) => e.preventDefault(), { passive: false });


  window.Module = {
    arguments: args,
    canvas: canvas,
    print: (text) => {
      if (text.startsWith("error:")) console.error(text);
      else if (quiet) window.ggPage.lines.push(text);
      else console.log(text);
    },
    printErr: (text) => console.error(text),
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) parts.data = [Number(m[1]), Number(m[2])];
      showProgress(m ? "Loading the meadow…" : "");
    },
    // The WebAssembly by our own fetch, so its bytes count in the progress bar.
    instantiateWasm: (imports, receive) => {
      fetch("gallop.wasm").then(async (response) => {
        if (!response.ok) throw new Error("gallop.wasm: HTTP " + response.status);
        const total = Number(response.headers.get("Content-Length")) || 6e6;
        parts.wasm = [0, total];
        const reader = response.body.getReader();
        const chunks = [];
        let size = 0;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          chunks.push(value);
          size += value.length;
          parts.wasm = [size, Math.max(total, size)];
          showProgress("Loading the game…");
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const c of chunks) { bytes.set(c, at); at += c.length; }
        const { instance, module } = await WebAssembly.instantiate(bytes, imports);
        receive(instance, module);
      }).catch((e) => fail("The game's code did not load (" + e.message + "). Check the connection and try again."));
      return {};
    },
    preRun: [() => {
      if (recording) {
        FS.mkdir("/input");
        Module.addRunDependency("input");
        fetch(recording).then((r) => {
          if (!r.ok) throw new Error("HTTP " + r.status);
          return r.arrayBuffer();
        }).then((bytes) => {
          FS.writeFile("/input/recording.txt", new Uint8Array(bytes));
          Module.removeRunDependency("input");
        }).catch((e) => fail("The input script " + recording.pathname + " did not load (" + e.message + ")."));
      }
      FS.mkdir(saves);
      FS.mount(IDBFS, {}, saves);
      Module.addRunDependency("saves");
      FS.syncfs(true, (err) => {
        if (err) console.warn("saves: the browser's storage could not be read (" + err + "); starting afresh");
        Module.removeRunDependency("saves");
      });
    }],
    // A headless run (?headless) has finished when main returns; a windowed one has only started.
    onRuntimeInitialized: () => { window.ggPage.mainStarted = performance.now(); },
    postRun: [() => { window.ggPage.mainReturned = performance.now(); }],
    ggFlushSaves: flushSaves,
    onGameEvent: (kind, detail) => {
      if (kind === "first-frame") {
        window.ggPage.firstFrame = performance.now();
        loading.hidden = true;
        registerOfflineStart();
        // Asks the browser not to clear the saves when it runs short of space (granted to installed apps).
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      } else if (kind === "failed") {
        window.ggPage.failure = detail;
        fail(detail);
      } else if (kind === "ended") {
        window.ggPage.ended = detail;
        flushSaves();
      }
    },
    // A screenshot the game took, handed to the player as a download.
    onDownloadOffered: (name, size) => { window.ggPage.downloads.push({ name, size }); },
    onAbort: (what) => fail("The game stopped: " + what),
    onExit: () => { window.ggPage.ended = window.ggPage.ended || "exit"; flushSaves(); },
  };
  window.addEventListener("error", (e) => { if (!window.ggPage.firstFrame) fail(String(e.message)); });

  // After the first frame, so that its downloads do not slow the first start.
  function registerOfflineStart() {
    if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol) && !params.has("nosw")) {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("offline start unavailable: " + e));
    }
  }

  // For the page's own checks and the browser test: answers of the running game.
  function askGame(name, ...args) {
    const types = args.map(() => "string");
    const ptr = Module.ccall(name, "number", types, args);
    const text = Module.UTF8ToString(ptr);
    Module._free(ptr);
    return JSON.parse(text);
  }
  window.ggPage.prefs = () => askGame("gg_web_prefs_json");
  window.ggPage.localPosition = (name) => askGame("gg_web_object_local_position", name);
  window.ggPage.frames = () => Module._gg_web_frames();

  window.ggPage.touches = () => askGame("gg_web_touches");
  window.ggPage.screen = () => askGame("gg_web_screen");

  function startGame() {
    const script = document.createElement("script");
    script.src = "gallop.js";
    script.onerror = () => fail("The game's script did not load. Check the connection and try again.");
    document.body.appendChild(script);
  }

  // One game a browser at a time: two tabs would each keep their own copy of the saves and the later
  // copy would overwrite the other's coins. A second tab waits, saying why, and starts by itself once
  // the first one is closed. The lock is held for as long as the page lives.
  const held = new Promise(() => {});
  if (navigator.locks) {
    navigator.locks.request("glitter-gallop-saves", { ifAvailable: true }, (lock) => {
      if (lock) { startGame(); return held; }
      window.ggPage.waitingForOtherTab = true;
      loading.hidden = true;
      document.getElementById("busy").hidden = false;
      console.warn("Glitter Gallop is open in another tab; this one starts when that one closes");
      navigator.locks.request("glitter-gallop-saves", () => {
        window.ggPage.waitingForOtherTab = false;
        document.getElementById("busy").hidden = true;
        loading.hidden = false;
        startGame();
        return held;
      });
      return null;
    });
  } else {
    console.warn("this browser cannot tell whether the game is open in another tab; close any other one");
    startGame();
  }
})();
