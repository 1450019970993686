// The web build's figures in headless Chromium on this machine, at a phone's viewport with
// touch (docs/performance.md): the bytes of a first visit, the time from navigation to the
// first frame and to the first answered tap (without throttling and on a slow phone
// network), the frame time while a finger drags a piece, and the page's processor use while
// the screen is still (and how many frames it runs then).
//
//   node bench/web/page_bench.mjs SITE_DIR [RUNS]        (make bench-web)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import { PredefinedNetworkConditions } from "../../tests/web/browser.mjs";
import { drag, openPhone, sceneLoaded, sleep, tap } from "../../tests/web/phone.mjs";

const site = process.argv[2] || process.env.QUORBEL_SITE;
const runs = Number(process.argv[3] || 5);
if (!site || !fs.existsSync(path.join(site, "sw.js"))) {
  console.error("page_bench.mjs: no built site; run make web first");
  process.exit(2);
}
process.env.QUORBEL_SITE = site;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

function firstVisitBytes() {
  const worker = fs.readFileSync(path.join(site, "sw.js"), "utf8");
  const files = JSON.parse(worker.match(/const FILES = (\[.*\]);/)[1])
    .map((f) => (f === "./" ? "index.html" : f)).concat(["sw.js"]);
  const total = { raw: 0, gzip: 0, brotli: 0 };
  for (const name of new Set(files)) {
    const raw = fs.readFileSync(path.join(site, name));
    const png = name.endsWith(".png");
    total.raw += raw.length;
    total.gzip += png ? raw.length : zlib.gzipSync(raw, { level: 9 }).length;
    total.brotli += png ? raw.length : zlib.brotliCompressSync(raw, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  return total;
}

/** Navigation to the first frame, and to the end of the frame that took a tap made then. */
async function startUp(network) {
  const phone = await openPhone();
  try {
    const { page } = phone;
    if (network) await page.emulateNetworkConditions(network);
    await page.goto(phone.url("?seed=3"), { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => window.quorbelFirstFrameAt !== undefined, { timeout: 60000, polling: 5 });
    const firstFrame = await page.evaluate(() => window.quorbelFirstFrameAt);
    await tap(page, 0, 0);
    const tapped = await page.evaluate(() => performance.now());
    await page.waitForFunction((t) => window.quorbelFrameEnds.at(-1) > t, { polling: 5 }, tapped);
    const answered = await page.evaluate((t) => window.quorbelFrameEnds.find((e) => e > t), tapped);
    return { firstFrame, answered };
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

const bytes = firstVisitBytes();
console.log(`first visit: ${kib(bytes.raw)} raw, ${kib(bytes.gzip)} gzip, ${kib(bytes.brotli)} brotli`);
for (const [label, network] of [["local, no throttling", null],
                                 ["slow phone network (Slow 4G: 1.6 Mbit/s, 562 ms RTT)", PredefinedNetworkConditions["Slow 4G"]]]) {
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await startUp(network));
  console.log(`${label}: first frame ${median(results.map((r) => r.firstFrame)).toFixed(0)} ms, ` +
              `first tap answered ${median(results.map((r) => r.answered)).toFixed(0)} ms ` +
              `(median of ${runs})`);
}
const d = await dragAndStill();
console.log(`drag: ${d.frames} frames, mean ${d.meanGap.toFixed(1)} ms apart ` +
            `(${(1000 / d.meanGap).toFixed(1)} a second), 95th percentile ${d.p95Gap.toFixed(1)} ms`);
console.log(`still screen: the page's tasks take ${d.stillCpu.toFixed(2)} % of a core, ` +
            `${d.stillFrames.toFixed(1)} frames a second`);
