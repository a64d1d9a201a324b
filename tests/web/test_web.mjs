// The web build in headless Chromium emulating a phone (390x844, three device pixels a CSS pixel,
// touch), served from 127.0.0.1:
//   - the bot plays level 1 (?autoplay=win) to the same pickups and end as the native bot;
//   - a run's screen is a picture, not one flat colour;
//   - coins and the level number survive a reload;
//   - a touch drag moves the unicorn sideways; two fingers are two touches; the first touch starts
//     the sound; a screenshot is offered as a download; the canvas follows a rotation at the capped
//     pixel ratio; a hidden page stops its frames and its sound;
//   - a second tab waits for the first; without WebGL2 the page says so; after one visit the page
//     installs and starts with the server gone;
//   - haptics reach navigator.vibrate as often as the native run plays them;
//   - no line of the console is an error.
// With --figures it prints, instead, the download size, the time to the first frame and the logic
// frame cost against the native headless run (both pinned to core GG_FIGURES_CORE, by default the
// last one; GG_FIGURES_REPS rounds, by default 7; see frame_cost.mjs), and whether the web and native
// logs of one run are the same.
//   node test_web.mjs --web build-web --native build/gallop [--figures]
import puppeteer from "puppeteer-core";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { availableParallelism, tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { brotliCompressSync, constants as zlibConstants, gzipSync } from "node:zlib";
import { measureFrameCost, median, pinnedChromium, pinnedNativeRun, treeAffinity } from "./frame_cost.mjs";
import { decodePng, pictureVariety } from "./png.mjs";
import { serve } from "./serve.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const webDir = option("--web", "build-web");
const nativeBin = option("--native", "build/gallop");
const figures = args.includes("--figures");
// Level 1 ends near frame 2030 (its transformations slow the run down for a moment) and level 2 is
// planned by 2300.
const FRAMES = 2400;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
}

function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    for (const dir of (process.env.PATH || "").split(delimiter)) {
      if (dir && existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error("no Chromium on PATH (make test-web installs Debian's chromium)");
}

// The native bot's log for the same run, and its time.
// The page's operating-system text (web/shell.js), so that both runs play the same haptics.
const WEB_OS = "Web browser, vibrator bridge API-26";
function nativeRun(frames = FRAMES) {
  const data = mkdtempSync(join(tmpdir(), "gallop-native-"));
  const started = process.hrtime.bigint();
  const r = spawnSync(nativeBin, ["--headless", "--autoplay", "win", "--frames", String(frames), "--data-dir", data,
                                  "--os", WEB_OS],
                      { encoding: "utf8", maxBuffer: 1 << 26 });
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  rmSync(data, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`${nativeBin} exited with ${r.status}: ${r.stderr}`);
  return { lines: r.stdout.split("\n").filter((l) => l.length > 0), seconds };
}

// Level 1 of a bot's log: its lines up to the plan of level 2.
function levelOne(lines) {
  const out = [];
  let plans = 0;
  for (const line of lines) {
    if (line.startsWith("autoplay: ") && line.includes(" planned ") && ++plans === 2) break;
    out.push(line);
  }
  return out;
}

function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    if (a[i] !== b[i]) return `line ${i + 1}: web ${JSON.stringify(a[i])}, native ${JSON.stringify(b[i])}`;
  }
  return "";
}

const phone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36",
};
const consoleErrors = [];
const glWarnings = [];

// Opens the game in a new page of `context`. `before` runs in the page before any of its scripts;
// a page whose console errors are expected passes errorsExpected.
async function openGame(context, base, query, { before = null, errorsExpected = false, keepErrorLines = false } = {}) {
  const page = await context.newPage();
  await page.emulate(phone);
  const log = [];
  const errors = errorsExpected ? [] : consoleErrors;
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
    // The browser reports a GL call that WebGL2 (OpenGL ES 3.0) lacks as a warning.
    if (m.type() === "warn" && /WebGL|GL_INVALID|GL ERROR/.test(m.text())) glWarnings.push(m.text());
    if (m.type() === "log" || (keepErrorLines && m.type() === "error")) log.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("page error: " + e.message));
  // Every vibration the page asks the phone for, kept where the test can read it.
  await page.evaluateOnNewDocument(() => {
    window.ggVibrations = [];
    navigator.vibrate = (pattern) => { window.ggVibrations.push(pattern); return true; };
  });
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(base + "index.html" + query);
  return { page, log };
}

async function waitFor(page, predicate, seconds, arg) {
  await page.waitForFunction(predicate, { timeout: seconds * 1000, polling: 100 }, arg);
}

async function firstFrame(page) {
  await waitFor(page, () => window.ggPage && (window.ggPage.firstFrame > 0 || window.ggPage.failure), 60);
  const failure = await page.evaluate(() => window.ggPage.failure);
  if (failure) throw new Error("the game did not start: " + failure);
  return page.evaluate(() => window.ggPage.firstFrame);
}

// The bot plays on into level 3 (dress-up), whose pickups play haptics: each one the game plays (a log
// line of its own) reaches navigator.vibrate, as the native run of the same frames plays them.
async function hapticsRun(browser, base) {
  const frames = 5200;
  const context = await browser.createBrowserContext();
  const { page, log } = await openGame(context, base, `?headless&autoplay=win&frames=${frames}&nosw`);
  await waitFor(page, () => window.ggPage.mainReturned > 0, 300);
  const triggers = log.filter((l) => l.includes("[VibratorManager]:Trigger")).length;
  const vibrations = await page.evaluate(() => window.ggVibrations.filter((v) => v > 0).length);
  const native = nativeRun(frames).lines.filter((l) => l.includes("[VibratorManager]:Trigger")).length;
  check(triggers > 0 && triggers === native && vibrations >= triggers,
        `haptics reach navigator.vibrate (${triggers} haptics played, native ${native}; ${vibrations} vibrations)`);
  await context.close();
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function drag(page, from, to, steps = 12) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
}

// The bot plays level 1; its screen mid-run is a picture; its coins and level survive a reload.
async function botRun(browser, base, native) {
  const context = await browser.createBrowserContext();
  const { page, log } = await openGame(context, base, `?autoplay=win&frames=${FRAMES}`);
  await firstFrame(page);
  await waitFor(page, () => window.ggPage.frames() > 900, 900);
  const shot = pictureVariety(decodePng(Buffer.from(await page.screenshot({ type: "png" }))));
  check(shot.colours >= 24 && shot.deviation >= 8,
        `a run's screen is not flat (${shot.colours} colours, brightness deviation ${shot.deviation.toFixed(1)})`);
  await waitFor(page, () => window.ggPage.ended !== null, 1800);
  const web = levelOne(log), nat = levelOne(native.lines);
  const pickups = web.filter((l) => l.includes("分数")).length;
  check(web.length > 3 && firstDifference(web, nat) === "" && web.some((l) => l.includes("到达终点")),
        `the bot's level 1 is the native bot's: ${pickups} pickup lines, the same end` +
        (firstDifference(web, nat) ? ` (first difference at ${firstDifference(web, nat)})` : ""));

  // The store's last commit reaches the browser's storage, then the page comes back without the bot.
  await waitFor(page, () => window.ggPage.savesCopied > 0 && !window.ggPage.syncing, 30);
  await sleep(500);
  const before = await page.evaluate(() => window.ggPage.prefs());
  await page.goto(base + "index.html");
  await firstFrame(page);
  const after = await page.evaluate(() => window.ggPage.prefs());
  const kept = Object.keys(before).filter((k) => /coin|level/i.test(k));
  const same = kept.every((k) => JSON.stringify(before[k]) === JSON.stringify(after[k]));
  check(kept.some((k) => /coin/i.test(k)) && kept.some((k) => /level/i.test(k)) && same,
        `coins and level survive a reload (${kept.map((k) => `${k}=${JSON.stringify(after[k])}`).join(", ")})`);
  await context.close();
}

// A new player taps through the daily panel, starts, and steers with a drag each way.
async function touchRun(browser, base) {
  const context = await browser.createBrowserContext();
  const { page } = await openGame(context, base, "");
  await firstFrame(page);
  await sleep(1500);
  // Phones' browsers keep the sound suspended until a gesture (the test's browser, driven from outside,
  // counts as activated already): a suspended sound starts at the touch.
  const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  const silent = await sound();
  await page.touchscreen.tap(195, 601);  // the daily panel's "Sign in"
  await sleep(300);
  const playing = await sound();
  check(silent === "suspended" && playing === "running",
        `the sound starts at the first touch (${silent} -> ${playing})`);
  await sleep(2500);
  await page.touchscreen.tap(195, 658);  // "Tap to start"
  await waitFor(page, () => window.ggPage.localPosition("Player") !== null, 30);
  await sleep(1500);
  const x = async () => (await page.evaluate(() => window.ggPage.localPosition("Player")))[0];
  const start = await x();
  await drag(page, { x: 195, y: 650 }, { x: 285, y: 650 });
  await sleep(400);
  const right = await x();
  await drag(page, { x: 285, y: 650 }, { x: 105, y: 650 });
  await sleep(400);
  const left = await x();
  check(Math.abs(right - start) > 0.05 && Math.sign(left - right) === -Math.sign(right - start),
        `a touch drag moves the unicorn sideways (x ${start.toFixed(2)} -> ${right.toFixed(2)} -> ${left.toFixed(2)})`);

  // The debug screenshot key: the picture is offered as a download, named by the screen's size.
  await page.keyboard.press("p");
  await waitFor(page, () => window.ggPage.downloads.length > 0, 10).catch(() => {});
  const downloads = await page.evaluate(() => window.ggPage.downloads);
  check(downloads.length === 1 && /^780x1688_[0-9a-f-]+\.png$/.test(downloads[0].name) && downloads[0].size > 10000,
        `a screenshot is offered as a download (${JSON.stringify(downloads)})`);
  const kept = await page.evaluate(() => FS.readdir("/saves/Captures").filter((f) => f.endsWith(".png")));
  check(kept.length === 0, `the page's storage keeps no copy of a downloaded screenshot (${kept.join(", ")})`);

  // Two fingers at once reach the engine as two touches.
  const session = await page.createCDPSession();
  const touch = (type, points) => session.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  const fingers = [{ x: 120, y: 500, id: 1 }, { x: 270, y: 520, id: 2 }];
  await touch("touchStart", fingers.slice(0, 1));
  await touch("touchStart", fingers);
  await sleep(300);
  const held = await page.evaluate(() => window.ggPage.touches());
  await touch("touchEnd", []);
  await waitFor(page, () => window.ggPage.touches().length === 0, 10).catch(() => {});
  const released = await page.evaluate(() => window.ggPage.touches());
  const ids = new Set(held.map((t) => t[0]));
  check(held.length === 2 && ids.size === 2 && released.length === 0,
        `two fingers are two touches (held ${JSON.stringify(held)}, then ${JSON.stringify(released)})`);

  // Turned to landscape, the canvas and the game's screen follow at the capped pixel ratio (2).
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                           isLandscape: true });
  await sleep(1000);
  const turned = await page.evaluate(() => [[canvas.width, canvas.height], window.ggPage.screen()]);
  check(JSON.stringify(turned) === "[[1688,780],[1688,780]]",
        `the canvas follows a rotation (canvas and game screen ${JSON.stringify(turned)}, want 1688x780)`);
  await page.setViewport(phone.viewport);
  await sleep(1000);
  const back = await page.evaluate(() => [[canvas.width, canvas.height], window.ggPage.screen()]);
  check(JSON.stringify(back) === "[[780,1688],[780,1688]]",
        `and back to portrait (${JSON.stringify(back)}, want 780x1688)`);

  // Another tab in front hides the page: its frames and its sound stop, and go on when it is back.
  const other = await context.newPage();
  await other.bringToFront();
  await sleep(300);
  const hidden = await page.evaluate(() => [document.hidden, window.ggPage.frames()]);
  await sleep(1000);
  const still = await page.evaluate(() => [window.ggPage.frames(), Module.SDL2 && Module.SDL2.audioContext ?
                                              Module.SDL2.audioContext.state : "none"]);
  await page.bringToFront();
  await sleep(1000);
  const resumed = await page.evaluate(() => window.ggPage.frames());
  check(hidden[0] && still[0] === hidden[1] && still[1] !== "running" && resumed > still[0],
        `a hidden page is paused (hidden ${hidden[0]}, frames ${hidden[1]} -> ${still[0]} while hidden, ` +
        `sound ${still[1]}, ${resumed} once back)`);
  await context.close();
}

// A second tab of the same browser waits for the first to close (the saves have one owner), then
// starts by itself with what the first one saved.
async function oneTabAtATime(browser, base) {
  const context = await browser.createBrowserContext();
  const first = (await openGame(context, base, "")).page;
  await firstFrame(first);
  const { page: second } = await openGame(context, base, "");
  await waitFor(second, () => window.ggPage.waitingForOtherTab === true, 30);
  await sleep(1000);
  const waiting = await second.evaluate(() => [window.ggPage.firstFrame, !document.getElementById("busy").hidden]);
  check(waiting[0] === 0 && waiting[1], `a second tab waits for the first, saying so (${JSON.stringify(waiting)})`);
  await first.close();
  await firstFrame(second);
  check(true, "and starts once the first tab is closed");
  await context.close();
}

// Without WebGL2 the page says what is missing instead of a blank canvas.
async function errorScreen(browser, base) {
  const context = await browser.createBrowserContext();
  const noWebGl2 = () => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : real.call(this, kind, ...rest);
    };
  };
  const { page } = await openGame(context, base, "", { before: noWebGl2, errorsExpected: true });
  await waitFor(page, () => !document.getElementById("failure").hidden, 30);
  const text = await page.evaluate(() => document.getElementById("failure").innerText);
  check(/WebGL2/.test(text), `without WebGL2 the page shows an error screen saying so (${JSON.stringify(text.slice(0, 80))})`);
  await context.close();
}

// After one visit the page installs (manifest, service worker) and starts with the server gone.
async function offlineStart(browser) {
  const server = await serve(webDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  // Only the browser's own profile installs apps (not a private context like the other runs').
  const context = browser.defaultBrowserContext();
  const { page } = await openGame(context, base, "");
  await firstFrame(page);
  await waitFor(page, async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    if (!reg || !reg.active) return false;
    const names = await caches.keys();
    if (!names.length) return false;
    return (await (await caches.open(names[0])).keys()).length >= 11;
  }, 120);
  const session = await page.createCDPSession();
  const installErrors = await session.send("Page.getInstallabilityErrors").then((r) => r.installabilityErrors)
    .catch((e) => [{ errorId: "cannot ask: " + e.message }]);
  check(installErrors.length === 0, `the page can be installed to the home screen (${JSON.stringify(installErrors)})`);
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await page.reload();
  await firstFrame(page);
  const ok = await page.evaluate(() => window.ggPage.frames() > 0);
  check(ok, "after one visit the game starts with no server");
  await page.close();
}

function downloadSize() {
  const files = ["index.html", "shell.js", "shell.css", "manifest.webmanifest", "icon.svg", "gallop.js", "gallop.wasm",
                 "gallop.data"];
  let raw = 0, gzip = 0, brotli = 0;
  for (const f of files) {
    const bytes = readFileSync(join(webDir, f));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
    brotli += brotliCompressSync(bytes, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11,
                                                   [zlibConstants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }).length;
  }
  const mb = (n) => (n / 1e6).toFixed(2) + " MB";
  return `download: ${mb(raw)} raw, ${mb(gzip)} gzip -9, ${mb(brotli)} brotli -11 (goal: at most 8 MB compressed)`;
}

async function figureRuns(browser, base, native) {
  console.log("figure " + downloadSize());
  const times = [];
  for (let i = 0; i < 3; i++) {
    const context = await browser.createBrowserContext();
    const { page } = await openGame(context, base, "?nosw");
    times.push(await firstFrame(page));
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`figure first frame: ${times.map((t) => (t / 1000).toFixed(2)).join(", ")} s from navigation, ` +
              `median ${(times[1] / 1000).toFixed(2)} s (goal: at most 3 s)`);

  // The logic frame cost (see frame_cost.mjs for what each side times), in a browser of its own that
  // runs on the native run's core. The browser compiles WebAssembly twice: quickly (Liftoff) at first,
  // then the functions that run often again, optimised (TurboFan), in the background. A phone reaches
  // the optimised code within its first seconds of play, but a headless run crams a minute of play into
  // a second or two, most of it before the tier-up: the figure is taken with the optimised code from
  // the start (--no-liftoff, compiled eagerly at load, before main), and the browser's default
  // tiering is given beside it.
  const core = Number(process.env.GG_FIGURES_CORE ?? availableParallelism() - 1);
  const reps = Number(process.env.GG_FIGURES_REPS ?? 7);
  const SHORT = 200, LONG = 2000;  // level 1 is under way by frame 200 and ends near frame 2030
  const nat = (f) => pinnedNativeRun(nativeBin, core, f, ["--os", WEB_OS]);
  let log = null, natLog = null;
  // The game's log lines stay in the page (?quiet): each console line would be a message to the test's
  // DevTools client, a cost a phone does not have; the second variant shows that cost.
  const optimised = "--no-liftoff --no-wasm-lazy-compilation";
  const few = Math.max(1, reps >> 1);
  for (const [name, jsFlags, quiet, rounds] of [["optimised code (TurboFan), log kept in the page", optimised, true, reps],
                                                ["optimised code, log to the test's console", optimised, false, few],
                                                ["the browser's default tiering, log kept in the page", "", true, few]]) {
    const pinned = pinnedChromium(findChromium(), core);
    const pinnedBrowser = await launchBrowser(pinned.executable, jsFlags ? [`--js-flags=${jsFlags}`] : []);
    try {
      let affinity = "";
      const web = async (frames) => {
        const context = await pinnedBrowser.createBrowserContext();
        const { page, log } = await openGame(context, base,
                                             `?headless&autoplay=win&frames=${frames}&nosw${quiet ? "&quiet" : ""}`);
        await waitFor(page, () => window.ggPage.mainReturned > 0, 600);
        const seconds = await page.evaluate(() => (window.ggPage.mainReturned - window.ggPage.mainStarted) / 1000);
        const lines = quiet ? await page.evaluate(() => window.ggPage.lines) : log;
        affinity = treeAffinity(pinnedBrowser.process().pid);  // with the page's renderer among them
        await context.close();
        return { lines, seconds };
      };
      const r = await measureFrameCost({ web, native: nat, short: SHORT, long: LONG, reps: rounds });
      log = log || r.webLog;
      natLog = natLog || r.natLog;
      const same = firstDifference(r.webLog, r.natLog);
      const us = (v) => v.toFixed(1);
      console.log(`figure logic (${name}): bot frames ${SHORT + 1}-${LONG} of level 1, headless, core ${core} ` +
                  `(browser: ${affinity}): web ${us(r.web)} us a frame, native ${us(r.native)} us a frame: ` +
                  `${(r.web / r.native).toFixed(2)}x native${jsFlags && quiet ? " (goal: at most 2x)" : ""}; median of ${rounds} ` +
                  `rounds after a warm-up round; per round web ${r.webRounds.map(us).join(" ")}, native ` +
                  `${r.nativeRounds.map(us).join(" ")}; median whole runs to ${LONG}: web ` +
                  `${median(r.times.webLong).toFixed(3)} s, native ${median(r.times.natLong).toFixed(3)} s; ` +
                  `logs ${same ? "differ at " + same : "identical"}`);
    } finally {
      await pinnedBrowser.close();
      pinned.cleanup();
    }
  }
  const diff = firstDifference(log, natLog);
  console.log(`figure logs: the web and native headless logs of the bot's run to frame ${LONG} are ${diff ? "not identical: " + diff :
              `identical (${log.length} lines)`}`);

  // One recording (the native bot's run, --record) replayed headless on either side.
  const data = mkdtempSync(join(tmpdir(), "gallop-record-"));
  const recording = join(webDir, "figures-recording.txt");
  try {
    const rec = spawnSync(nativeBin, ["--headless", "--autoplay", "win", "--frames", String(FRAMES), "--data-dir", data,
                                      "--os", WEB_OS, "--record", recording], { encoding: "utf8" });
    if (rec.status !== 0) throw new Error("the recording run failed: " + rec.stderr);
    rmSync(data, { recursive: true, force: true });
    const replayed = spawnSync(nativeBin, ["--headless", "--input", recording, "--frames", String(FRAMES), "--data-dir",
                                           mkdtempSync(join(tmpdir(), "gallop-replay-")), "--os", WEB_OS],
                               { encoding: "utf8", maxBuffer: 1 << 26 });
    const nativeReplay = replayed.stdout.split("\n").filter((l) => l.length > 0);
    const context = await browser.createBrowserContext();
    // A replay may end in an error line on either side (a click on a button not shown): that is a
    // figure here, not a fault of the page.
    const { page, log: webReplay } = await openGame(context, base,
                                                    `?headless&input=figures-recording.txt&frames=${FRAMES}&nosw`,
                                                    { errorsExpected: true, keepErrorLines: true });
    await waitFor(page, () => window.ggPage.mainReturned > 0 || window.ggPage.failure, 600);
    await context.close();
    if (process.env.GG_WEB_KEEP_LOGS) {
      writeFileSync(join(process.env.GG_WEB_KEEP_LOGS, "replay-web.log"), webReplay.join("\n") + "\n");
      writeFileSync(join(process.env.GG_WEB_KEEP_LOGS, "replay-native.log"), nativeReplay.join("\n") + "\n");
    }
    const replayDiff = firstDifference(webReplay, nativeReplay);
    console.log(`figure logs: one recording replayed headless: web and native logs are ${replayDiff ?
                "not identical: " + replayDiff : `identical (${webReplay.length} lines)`}`);
  } finally {
    rmSync(recording, { force: true });
  }
}

const server = await serve(webDir);
const base = `http://127.0.0.1:${server.address().port}/`;
function launchBrowser(executablePath, extraArgs = []) {
  return puppeteer.launch({
    executablePath,
    headless: true,
    // A wait for the bot's end is one long call to the browser; on two cores it outlasts the default 180 s.
    protocolTimeout: 3600 * 1000,
    args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run",
           ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []), ...extraArgs],
  });
}
const browser = await launchBrowser(findChromium());
// Each part says how long it took, so that a slow one shows.
async function part(name, run) {
  const started = Date.now();
  await run();
  console.log(`     (${name}: ${((Date.now() - started) / 1000).toFixed(1)} s)`);
}
try {
  const native = nativeRun();
  if (figures) {
    await part("figures", () => figureRuns(browser, base, native));
  } else {
    await part("bot run", () => botRun(browser, base, native));
    await part("touch run", () => touchRun(browser, base));
    await part("two tabs", () => oneTabAtATime(browser, base));
    await part("no WebGL2", () => errorScreen(browser, base));
    await part("offline start", () => offlineStart(browser));
    await part("haptics", () => hapticsRun(browser, base));
  }
  check(glWarnings.length === 0, `no WebGL warning${glWarnings.length ? ": " + glWarnings.slice(0, 5).join(" | ") : ""}`);
  check(consoleErrors.length === 0, `no console error line${consoleErrors.length ? ": " + consoleErrors.slice(0, 5).join(" | ") : ""}`);
} catch (e) {
  check(false, "the web test ran to its end: " + (e && e.stack || e));
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.log(`${failures.length} web check(s) failed`);
  process.exit(1);
}
console.log("all web checks passed");
