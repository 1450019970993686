// A phone playing the web build: the site served on localhost, headless Chromium at a
// phone's viewport with touch, and the game's trace read from the page's console.
//
// Points are given in the game's canvas units (1080 by 1920, origin in the middle, y up, as
// input scripts use them) and land where the game's letterboxed portrait view shows them.
import { serve } from "./serve.mjs";
import { launch, phonePage, PHONE } from "./browser.mjs";

/** The page pixel under a canvas point, for a page of the phone's size. */
export function onPage(x, y, page = PHONE) {
  const scale = Math.min(page.width / 1080, page.height / 1920);
  return { x: page.width / 2 + x * scale, y: page.height / 2 - y * scale };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** The trace's records printed so far (one JSON object a console line). */
export function traceOf(page) {
  const records = [];
  for (const line of page.lines) {
    if (!line.text.startsWith("{")) continue;
    try {
      records.push(JSON.parse(line.text));
    } catch {
      // a console line that only looks like a record
    }
  }
  return records;
}

/** Waits until a trace record satisfies `test`; returns it. */
export async function waitForRecord(page, test, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = traceOf(page).find(test);
    if (found) return found;
    if (Date.now() > end) {
      const tail = page.lines.slice(-15).map((l) => `${l.type}: ${l.text}`).join("\n");
      throw new Error(`no trace record for ${what} within ${timeout} ms; the console's end:\n${tail}`);
    }
    await sleep(50);
  }
}

export const sceneLoaded = (page, name) =>
  waitForRecord(page, (r) => r.type === "scene" && r.name === name, `the scene ${name}`);

/** A finger taps a canvas point. */
export async function tap(page, x, y) {
  const p = onPage(x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(60);
  await page.touchscreen.touchEnd();
}

/**
 * Taps a canvas point until the trace shows `test`: a control that is still arriving (its
 * entrance depends on frames, and the page's first frames may be slow) takes a later tap.
 */
export async function tapUntil(page, x, y, test, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    await tap(page, x, y);
    try {
      return await waitForRecord(page, test, what, 1000);
    } catch (error) {
      if (Date.now() > end) throw error;
    }
  }
}

/** A finger drags from one canvas point to another in `steps` moves, a frame or so apart. */
export async function drag(page, x1, y1, x2, y2, steps = 6) {
  const a = onPage(x1, y1), b = onPage(x2, y2);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= steps; ++i) {
    await sleep(20);
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
  }
  await sleep(20);
  await page.touchscreen.touchEnd();
}

/** How many animation frames the page has run so far (web/pre.js counts them). */
export const framesRun = (page) => page.evaluate(() => window.quorbelFrameCount);

/**
 * Waits until the screen is still: a span of `span` ms in which the page ran no more frames
 * than its sleep's timer wakes it for (four a second) and a few more. Returns how many ran.
 */
export async function waitUntilStill(page, { span = 2000, timeout = 30000 } = {}) {
  const end = Date.now() + timeout;
  let ran;
  for (;;) {
    const from = await framesRun(page);
    const began = Date.now();
    await sleep(span);
    ran = (await framesRun(page)) - from;
    if (ran <= Math.ceil((Date.now() - began) / 250) + 3) return ran;
    if (Date.now() > end) throw new Error(`the screen never went still: ${ran} frames in the last ${span} ms`);
  }
}

/**
 * A file of the data folder as IndexedDB holds it (what the next visit loads), as text;
 * null when IndexedDB has no such file.
 */
export function storedFile(page, name) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/data");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const get = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").get(`/data/${file}`);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        db.close();
        resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      };
    };
  }), name);
}

/**
 * Serves the site (QUORBEL_SITE unless given; with `maxAge`, as a host that lets the browser
 * keep its answers) and opens a phone, with no WebGL when `webgl` is false; `close()` ends both.
 */
export async function openPhone({ profile, site = process.env.QUORBEL_SITE, webgl = true, maxAge = null } = {}) {
  if (!site) throw new Error("QUORBEL_SITE names no built site: run `make test-web`");
  const server = await serve(site, 0, "127.0.0.1", { maxAge });
  const { port } = server.address();
  const { browser, profile: usedProfile } = await launch(profile, { webgl });
  const page = await phonePage(browser);
  const newPage = () => phonePage(browser);
  return {
    browser, page, server, profile: usedProfile, newPage,
    url: (query = "") => `http://127.0.0.1:${port}/${query}`,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

/**
 * Puts a file into IndexedDB's copy of the data folder as another writer would, leaving the
 * page's own memory alone.
 */
export function storeFile(page, name, text) {
  return page.evaluate((file, content) => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/data");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const transaction = db.transaction("FILE_DATA", "readwrite");
      transaction.objectStore("FILE_DATA").put(
        { timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(content) },
        `/data/${file}`);
      transaction.oncomplete = () => { db.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), name, text);
}

/** The text of the page's notice that the game is open elsewhere, once it shows. */
export async function noticeOf(page, timeout = 20000) {
  await page.waitForSelector("#quorbel-notice", { timeout });
  return page.$eval("#quorbel-notice", (panel) => panel.textContent);
}

/**
 * The pixels the page shows in a square of `size` canvas units around a canvas point, as
 * RGBA bytes at the page's own pixels: what the player sees there, whatever the canvas's
 * drawing buffer holds.
 */
export async function shownAround(page, x, y, size) {
  const centre = onPage(x, y);
  const half = (size * Math.min(PHONE.width / 1080, PHONE.height / 1920)) / 2;
  const clip = { x: centre.x - half, y: centre.y - half, width: 2 * half, height: 2 * half };
  return (await screenshotPixels(page, clip)).data;
}

/**
 * A screenshot of the page (of `clip` when given) decoded in the page: its width in pixels
 * and its RGBA bytes.
 */
export async function screenshotPixels(page, clip = undefined) {
  const shot = await page.screenshot({ encoding: "base64", ...(clip ? { clip } : {}) });
  return page.evaluate((png) => new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      resolve({
        width: image.width,
        data: Array.from(context.getImageData(0, 0, image.width, image.height).data),
      });
    };
    image.onerror = () => reject(new Error("the screenshot does not decode"));
    image.src = `data:image/png;base64,${png}`;
  }), shot);
}
