// The logic frame cost of the web build against the native headless run, measured so that the two
// numbers mean the same thing:
//   - the same frames: the bot's headless run of level 1 on either side (its logs are compared);
//   - the same clock kind: a monotonic wall clock (the page's performance.now() around main(), the
//     test's process.hrtime around the native process);
//   - the same core: the native process and the whole Chromium process tree run under taskset on
//     one core, so that neither side gets a second core for its helpers (the browser's compiler and
//     collector threads share it with the game, as the native run's kernel work does);
//   - fixed costs cancel: each side runs to SHORT and to LONG frames; (time(LONG) - time(SHORT)) /
//     (LONG - SHORT) is the cost of frames SHORT+1..LONG alone, without the start, the loading of the
//     scene, the store's opening or the process's (page's) setting-up and tearing-down;
//   - repetitions: REPS rounds, each running native and web, short and long, interleaved so that a
//     change of the machine's load reaches both sides alike (three native runs for each web one,
//     since a native run is mostly its start and varies more); the median of each of the four;
//   - warm-up: one discarded round first (files into the page cache, the server's first answers);
//     after each web run a second's pause, while the closed page's renderer goes away on that core;
//   - the same files: the native run's data folder is in memory where the machine has a tmpfs, as the
//     page's is (its saves reach IndexedDB only after main returns, outside the time).
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync, chmodSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

// A Chromium that starts under taskset, so that every process it forks inherits the one core.
export function pinnedChromium(chromium, core) {
  const dir = mkdtempSync(join(tmpdir(), "gallop-pinned-"));
  const wrapper = join(dir, "chromium");
  writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c ${core} ${JSON.stringify(chromium)} "$@"\n`);
  chmodSync(wrapper, 0o755);
  return { executable: wrapper, cleanup: () => rmSync(dir, { recursive: true, force: true }) };
}

// The cores each process of the tree under `pid` may run on, as "N processes on cores X".
export function treeAffinity(pid) {
  const children = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // the process has gone
    }
  }
  const cores = new Set();
  let count = 0;
  const visit = (p) => {
    try {
      const status = readFileSync(`/proc/${p}/status`, "utf8");
      cores.add(/Cpus_allowed_list:\s*(\S+)/.exec(status)[1]);
      count++;
    } catch {
      return;
    }
    for (const c of children.get(p) || []) visit(c);
  };
  visit(pid);
  return `${count} processes on cores ${[...cores].join(" | ")}`;
}

// The native bot's headless run on `core`: its log lines and its wall time in seconds.
// Its data folder is in memory (tmpfs) where the machine has one, as the page's is: a sync of the
// store to a disk is a wait for the disk, not the frame's logic, and varies with the others' writes.
const memoryDir = existsSync("/dev/shm") ? "/dev/shm" : tmpdir();
export function pinnedNativeRun(nativeBin, core, frames, extraArgs) {
  const data = mkdtempSync(join(memoryDir, "gallop-native-"));
  const started = process.hrtime.bigint();
  const r = spawnSync("taskset", ["-c", String(core), nativeBin, "--headless", "--autoplay", "win", "--frames",
                                  String(frames), "--data-dir", data, ...extraArgs],
                      { encoding: "utf8", maxBuffer: 1 << 26 });
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  rmSync(data, { recursive: true, force: true });
  if (r.status !== 0) throw new Error(`${nativeBin} exited with ${r.status}: ${r.stderr}`);
  return { lines: r.stdout.split("\n").filter((l) => l.length > 0), seconds };
}

const NATIVE_EACH = 3;
// A closed page's renderer goes away in the background, on the same core: the next run waits for it.
const settle = () => new Promise((done) => setTimeout(done, 1000));

// Runs the rounds. `web(frames)` and `native(frames)` each return { lines, seconds }.
export async function measureFrameCost({ web, native, short, long, reps }) {
  const times = { webShort: [], webLong: [], natShort: [], natLong: [] };
  let webLog = null, natLog = null;
  for (let round = 0; round <= reps; round++) {
    // A native run is short (its start is most of it) and cheap: NATIVE_EACH of them a web run.
    const ns = [], nl = [];
    for (let i = 0; i < NATIVE_EACH; i++) ns.push(native(short));
    const ws = await web(short);
    await settle();
    for (let i = 0; i < NATIVE_EACH; i++) nl.push(native(long));
    const wl = await web(long);
    await settle();
    webLog = wl.lines;
    natLog = nl[0].lines;
    if (round === 0) continue;  // the warm-up round
    times.natShort.push(...ns.map((r) => r.seconds));
    times.webShort.push(ws.seconds);
    times.natLong.push(...nl.map((r) => r.seconds));
    times.webLong.push(wl.seconds);
  }
  const perFrame = (l, s) => ((median(l) - median(s)) * 1e6) / (long - short);
  // Each round's own figure too, to show the spread.
  const rounds = (l, s) => l.map((t, i) => ((t - s[i]) * 1e6) / (long - short));
  return {
    web: perFrame(times.webLong, times.webShort),
    native: perFrame(times.natLong, times.natShort),
    webRounds: rounds(times.webLong, times.webShort),
    nativeRounds: rounds(times.natLong, times.natShort),
    times,
    webLog,
    natLog,
  };
}
