// The web build's figures in headless Chromium on this machine, at a phone's viewport with
// touch (docs/performance.md): the bytes of a first visit, the time from navigation to the
// loading look, to the first frame and to the first answered tap (without throttling and on
// a slow phone network: 1.6 Mbit/s, 150 ms round trip), a later start from the service
// worker, the frame time while a finger drags a piece, and the page's processor use while
// the screen is still (and how many frames it runs then). Served as a host that sends
// validators would (no-cache, ETag), and as one that caches (max-age=600).
//
// Each round measures every site given and a bare page (a canvas cleared by WebGL, nothing
// else: the floor the network and the browser set) in turn, so that a machine busy with
// other work slows them alike; the figures are medians over the rounds.
//
//   node bench/web/page_bench.mjs SITE_DIR [RUNS] [REFERENCE_SITE_DIR]    (make bench-web)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import { drag, openPhone, sceneLoaded, sleep, tap } from "../../tests/web/phone.mjs";

const site = process.argv[2] || process.env.QUORBEL_SITE;
const runs = Number(process.argv[3] || 5);
const reference = process.argv[4];
if (!site || !fs.existsSync(path.join(site, "sw.js"))) {
  console.error("page_bench.mjs: no built site; run make web first");
  process.exit(2);
}
process.env.QUORBEL_SITE = site;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
const PHONE_NETWORK = { download: 1.6e6 / 8, upload: 750e3 / 8, latency: 150 };

// A bare page: one canvas cleared by WebGL at its first animation frame.
const bare = fs.mkdtempSync(path.join(os.tmpdir(), "quorbel-bare-page-"));
fs.writeFileSync(path.join(bare, "index.html"), `<!doctype html><meta name="viewport" content="width=device-width">
<title>bare</title><body style="margin:0;background:#0C1026"><p style="color:#fff">bare page</p>
<canvas id="c" style="position:fixed;inset:0;width:100vw;height:100vh"></canvas><script>
const c = document.getElementById("c"); c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext("webgl");
requestAnimationFrame(() => { gl.clearColor(0.05, 0.06, 0.15, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  window.quorbelFirstFrameAt = performance.now(); window.quorbelFrameEnds = [performance.now()]; });
for (const kind of ["touchstart", "pointerdown", "mousedown"])
  addEventListener(kind, () => requestAnimationFrame(() => window.quorbelFrameEnds.push(performance.now())));
</script>`);
fs.writeFileSync(path.join(bare, "sw.js"), "");

/** The bytes of each file a visitor downloads: the page's own (before PLAY) and the build's. */
function firstVisitBytes(folder) {
  const worker = fs.readFileSync(path.join(folder, "sw.js"), "utf8");
  const files = JSON.parse(worker.match(/const FILES = (\[.*\]);/)[1])
    .map((f) => (f === "./" ? "index.html" : f)).concat(["sw.js"]);
  const beforePlay = (name) => name === "index.html" || /^quorbel\.[^/]*(js|wasm|data)$/.test(name);
  const total = { raw: 0, gzip: 0, brotli: 0, page: 0 };
  const parts = {};
  for (const name of new Set(files)) {
    const raw = fs.readFileSync(path.join(folder, name));
    const png = name.endsWith(".png");
    const brotli = png ? raw.length : zlib.brotliCompressSync(raw, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    total.raw += raw.length;
    total.gzip += png ? raw.length : zlib.gzipSync(raw, { level: 9 }).length;
    total.brotli += brotli;
    if (beforePlay(name)) {
      total.page += brotli;
      parts[name.replace(/\.[0-9a-f]{12}\./, ".")] = brotli;
    }
  }
  return { total, parts };
}

/**
 * One start on a fresh profile: navigation to the loading look (the first contentful paint),
 * to the first frame, and to the end of the frame that took a tap made then; then, with
 * `again`, a second start from the service worker's copy (to its first frame).
 */
async function startUp(folder, { network = null, maxAge = null, again = false } = {}) {
  const phone = await openPhone({ site: folder, maxAge });
  try {
    const { page } = phone;
    if (network) await page.emulateNetworkConditions(network);
    await page.goto(phone.url("?seed=3"), { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => window.quorbelFirstFrameAt !== undefined, { timeout: 90000, polling: 5 });
    const firstFrame = await page.evaluate(() => window.quorbelFirstFrameAt);
    const look = await page.evaluate(() => {
      const paint = performance.getEntriesByName("first-contentful-paint")[0];
      const nav = performance.getEntriesByType("navigation")[0];
      return paint ? paint.startTime - nav.responseStart : NaN;
    });
    await tap(page, 0, 0);
    const tapped = await page.evaluate(() => performance.now());
    const answered = await page.waitForFunction((t) => window.quorbelFrameEnds.at(-1) > t,
                                                { polling: 5, timeout: 10000 }, tapped)
      .then(() => page.evaluate((t) => window.quorbelFrameEnds.find((e) => e > t), tapped), () => NaN);
    let later = NaN, main = NaN;
    if (again) {
      // (The bare page has no service worker: its later start comes from the HTTP cache.)
      if (folder !== bare) await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return Boolean(registration && registration.active && !registration.installing);
      }, { timeout: 90000 });
      await page.goto(phone.url("?seed=3"), { waitUntil: "domcontentloaded" });
      await page.waitForFunction(() => window.quorbelFirstFrameAt !== undefined, { timeout: 30000, polling: 5 });
      later = await page.evaluate(() => window.quorbelFirstFrameAt);
      if (folder === bare) return { firstFrame, look, answered, later, main };
      main = await page.evaluate(() => window.quorbelStartedAt - window.quorbelMainCalledAt);
    }
    return { firstFrame, look, answered, later, main };
  } finally {
    await phone.close();
  }
}

async function dragAndStill() {
  const phone = await openPhone();
  try {
    const { page } = phone;
    await page.goto(phone.url("?seed=3&scene=Game&trace"));
    await sceneLoaded(page, "Game");
    await sleep(1500);
    // A slow drag of the middle piece over the board and back to the tray: about 2 s.
    const from = await page.evaluate(() => window.quorbelFrameEnds.length);
    const began = await page.evaluate(() => performance.now());
    await drag(page, 0, -720, 300, 500, 60);
    await drag(page, 0, -720, -300, 500, 60);
    const ended = await page.evaluate(() => performance.now());
    const ends = await page.evaluate((b, e) => window.quorbelFrameEnds.filter((t) => t >= b && t <= e), began, ended);
    const gaps = ends.slice(1).map((t, i) => t - ends[i]).sort((a, b) => a - b);

    await sleep(5000); // what the drags set moving comes to rest
    const session = await page.createCDPSession();
    await session.send("Performance.enable");
    const metric = async () => {
      const { metrics } = await session.send("Performance.getMetrics");
      const get = (name) => metrics.find((m) => m.name === name).value;
      return { task: get("TaskDuration"), time: get("Timestamp") };
    };
    const framesRun = () => page.evaluate(() => window.quorbelFrameCount);
    const a = await metric();
    const framesBefore = await framesRun();
    await sleep(10000);
    const b = await metric();
    const framesAfter = await framesRun();
    return {
      frames: ends.length, from,
      meanGap: gaps.reduce((s, g) => s + g, 0) / gaps.length,
      p95Gap: gaps[Math.floor(gaps.length * 0.95)],
      stillCpu: (100 * (b.task - a.task)) / (b.time - a.time),
      stillFrames: (framesAfter - framesBefore) / (b.time - a.time),
    };
  } finally {
    await phone.close();
  }
}

const sites = [["this build", site], ...(reference ? [["reference", reference]] : []), ["bare page", bare]];
for (const [label, folder] of sites.slice(0, -1)) {
  const { total, parts } = firstVisitBytes(folder);
  console.log(`${label}: first visit, every file: ${kib(total.raw)} raw, ${kib(total.gzip)} gzip, ` +
              `${kib(total.brotli)} brotli; before PLAY ${kib(total.page)} brotli (` +
              Object.entries(parts).map(([n, b]) => `${n} ${kib(b)}`).join(", ") + ")");
}
const cases = [
  ["local, validators", { again: true }],
  ["local, max-age=600", { maxAge: 600, again: true }],
  ["phone network (1.6 Mbit/s, 150 ms), validators", { network: PHONE_NETWORK }],
];
const figures = new Map();
for (let round = 0; round < runs; ++round) {
  for (const [what, options] of cases) {
    for (const [label, folder] of sites) {
      const key = `${label} | ${what}`;
      if (!figures.has(key)) figures.set(key, []);
      const result = await startUp(folder, options);
      figures.get(key).push(result);
      console.error(`round ${round + 1}: ${key}: ${JSON.stringify(result)}`);
    }
  }
}
const ms = (values) => {
  const known = values.filter((v) => !Number.isNaN(v));
  return known.length ? `${median(known).toFixed(0)} ms` : "n/a";
};
for (const [key, results] of figures) {
  const later = results.map((r) => r.later).filter((v) => !Number.isNaN(v));
  const main = results.map((r) => r.main).filter((v) => !Number.isNaN(v));
  console.log(`${key}: loading look ${ms(results.map((r) => r.look))} after the first byte, ` +
              `first frame ${ms(results.map((r) => r.firstFrame))}, first tap answered ` +
              `${ms(results.map((r) => r.answered))}` + (later.length ? `, later start's first frame ${ms(later)} (its main() ${ms(main)})` : "") +
              ` (median of ${results.length})`);
}
for (const [label, folder] of sites.slice(0, -1)) {
  process.env.QUORBEL_SITE = folder;
  const d = await dragAndStill();
  console.log(`${label}: drag: ${d.frames} frames, mean ${d.meanGap.toFixed(1)} ms apart ` +
              `(${(1000 / d.meanGap).toFixed(1)} a second), 95th percentile ${d.p95Gap.toFixed(1)} ms`);
  console.log(`${label}: still screen: the page's tasks take ${d.stillCpu.toFixed(2)} % of a core, ` +
              `${d.stillFrames.toFixed(1)} frames a second`);
}
fs.rmSync(bare, { recursive: true, force: true });
