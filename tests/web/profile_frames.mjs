// Profiles one run of the web build in headless Chromium (the DevTools protocol's sampling profiler)
// and prints the functions that took the most time of their own. A build linked with
// --profiling-funcs names the WebAssembly functions; without it they are numbered.
//   node profile_frames.mjs --web DIR [--query "?headless&autoplay=win&frames=2000"] [--js-flags F]
//        [--out FILE.cpuprofile] [--top N] [--within FUNCTION] [--seconds S]
import puppeteer from "puppeteer-core";
import { writeFileSync } from "node:fs";
import { serve } from "./serve.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const webDir = option("--web", "build-web");
const query = option("--query", "?headless&autoplay=win&frames=2000&nosw");
const jsFlags = option("--js-flags", "--no-liftoff --no-wasm-lazy-compilation");
const out = option("--out", "");
const top = Number(option("--top", 40));
// A windowed run has no end of main: it is profiled for this many seconds after its first frame.
const seconds = Number(option("--seconds", 10));

const server = await serve(webDir);
const browser = await puppeteer.launch({
  executablePath: option("--chromium", "/usr/bin/chromium"),
  headless: true,
  args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
         ...(jsFlags ? [`--js-flags=${jsFlags}`] : []),
         ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                       userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
  const session = await page.createCDPSession();
  await session.send("Profiler.enable");
  await session.send("Profiler.setSamplingInterval", { interval: 100 });
  await session.send("Profiler.start");
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html${query}`);
  if (query.includes("headless")) {
    await page.waitForFunction(() => window.ggPage && window.ggPage.mainReturned > 0, { timeout: 600000, polling: 200 });
  } else {
    await page.waitForFunction(() => window.ggPage && window.ggPage.firstFrame > 0, { timeout: 600000, polling: 200 });
    await new Promise((r) => setTimeout(r, seconds * 1000));
  }
  const { profile } = await session.send("Profiler.stop");
  if (out) writeFileSync(out, JSON.stringify(profile));
  // Self time by function: each sample counts for the node it landed in; with --within NAME, only the
  // samples under a function whose name contains NAME (say, the engine's frame step).
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const within = option("--within", "");
  const inside = (id) => {
    for (let at = id; at !== undefined; at = parent.get(at)) {
      if (byId.get(at).callFrame.functionName.includes(within)) return true;
    }
    return false;
  };
  const self = new Map();
  const deltas = profile.timeDeltas;
  profile.samples.forEach((id, i) => {
    if (within && !inside(id)) return;
    const f = byId.get(id).callFrame;
    const name = `${f.functionName || "(anonymous)"} ${f.url ? f.url.split("/").pop() : ""}`.trim();
    self.set(name, (self.get(name) || 0) + (deltas[i + 1] ?? 0));
  });
  const total = [...self.values()].reduce((a, b) => a + b, 0);
  for (const [name, us] of [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, top)) {
    console.log(`${((100 * us) / total).toFixed(1).padStart(5)}% ${(us / 1000).toFixed(1).padStart(8)} ms  ${name}`);
  }
} finally {
  await browser.close();
  server.close();
}
