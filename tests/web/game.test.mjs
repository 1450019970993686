// The web build played as on a phone: headless Chromium at 412 x 915 CSS pixels, pixel ratio
// 2.625, with touch. Each test serves the built site on localhost and drives the page with a
// finger, reading the game's trace from the page's console.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import {
  drag, framesRun, noticeOf, openPhone, sceneLoaded, screenshotPixels, shownAround, sleep, storedFile,
  storeFile, tap,
  tapUntil, traceOf, waitForRecord, waitUntilStill,
} from "./phone.mjs";

const NATIVE = process.env.QUORBEL_NATIVE;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "quorbel-web-test-"));
after(() => fs.rmSync(work, { recursive: true, force: true }));
// Where the pages' screenshots go (make web-screenshots: docs/screenshots/web/).
const shots = process.env.QUORBEL_SCREENSHOTS || work;
fs.mkdirSync(shots, { recursive: true });
const shoot = (page, name) => page.screenshot({ path: path.join(shots, `${name}.png`) });

// Where the buttons sit, in canvas units (docs/scripts.md).
const PLAY = [0, -106];
const MINI_GAME = [0, -746];
const SETTINGS = [336, 806];
const SHOP_ADD_COINS = [380, 690];
const SHOP_GET_ITEM_1 = [-106, 392];
const CONTINUE = [165, -106];

function native(...args) {
  return execFileSync(NATIVE, args, { encoding: "utf8" });
}

/** The greedy player's moves for a fresh game of the puzzle from seed 3, as drags. */
let moves = [];
before(() => {
  assert.ok(NATIVE, "QUORBEL_NATIVE names the desktop build's program");
  const script = path.join(work, "autoplay.txt");
  native("--data-dir", path.join(work, "autoplay-data"), "--seed", "3",
         "autoplay", "1", "--scene", "Game", "--record", script);
  moves = fs.readFileSync(script, "utf8").split("\n").filter((l) => l.startsWith("drag "))
    .map((l) => l.split(" ").slice(1, 5).map(Number));
  assert.ok(moves.length > 10, "the greedy player made its moves");
});

/** A placement pays 5 points a square at most; more is a cleared line's pay. */
const clearedALine = (r) => r.type === "event" && r.name === "AddScores" && r.args[0] > 20;

/** Plays the greedy player's moves by touch until the trace shows a line cleared. */
async function playUntilALineClears(page) {
  for (const [x1, y1, x2, y2] of moves) {
    const before = traceOf(page).length;
    await drag(page, x1, y1, x2, y2);
    await waitForRecord(page, (r, i) => i >= before && r.type === "event" && r.name === "AddScores",
                        "the piece's points");
    await sleep(250); // the tray's next pieces slide in
    if (traceOf(page).some(clearedALine)) return;
  }
  assert.fail("no line cleared in the greedy player's whole game");
}

test("a finger taps through the splash and the menu and places a piece", async () => {
  const phone = await openPhone();
  try {
    const { page } = phone;
    await page.goto(phone.url("?seed=3&trace"));
    await sceneLoaded(page, "Splash");
    await sceneLoaded(page, "MainMenu");
    await sleep(2000); // the title, the settings button and the buttons have come in
    await shoot(page, "menu");
    await tap(page, ...PLAY);
    await sceneLoaded(page, "Game");
    await sleep(1500); // the tray's pieces slide in
    // The greedy player's first move, its finger on the middle of the same piece.
    const [x1, y1, x2, y2] = moves[0];
    await drag(page, -340, -720, -340 + x2 - x1, -720 + y2 - y1);
    await waitForRecord(page, (r) => r.type === "event" && r.name === "AddScores", "a placed piece");
    await sleep(300);
    await shoot(page, "game");
    const errors = page.lines.filter((l) => l.type === "error" || l.type === "pageerror");
    assert.deepEqual(errors, []);
  } finally {
    await phone.close();
  }
});

test("a session played by touch replays natively to the identical trace", async () => {
  const phone = await openPhone();
  try {
    const { page } = phone;
    await page.goto(phone.url("?seed=3&scene=Game&trace&record"));
    await sceneLoaded(page, "Game");
    await sleep(500);
    await playUntilALineClears(page);
    const script = await page.evaluate(() => window.quorbelFinishSession());
    assert.match(script, /^seed 3$/m);
    const inBrowser = page.lines.filter((l) => l.text.startsWith("{")).map((l) => l.text);
    const scriptFile = path.join(work, "browser-session.txt");
    const traceFile = path.join(work, "native-trace.jsonl");
    fs.writeFileSync(scriptFile, script);
    native("--data-dir", path.join(work, "replay-data"), "replay", scriptFile, "--trace", traceFile);
    const natively = fs.readFileSync(traceFile, "utf8").trimEnd().split("\n");
    assert.ok(natively.map((l) => JSON.parse(l)).some(clearedALine), "the replay clears the line too");
    assert.deepEqual(inBrowser, natively);
  } finally {
    await phone.close();
  }
});

test("a purchase and the best score are kept in IndexedDB and read on the desktop", async () => {
  const profile = fs.mkdtempSync(path.join(work, "profile-"));
  let phone = await openPhone({ profile });
  try {
    let { page } = phone;
    await page.goto(phone.url("?seed=3&scene=Game&trace"));
    await sceneLoaded(page, "Game");
    await sleep(500);
    await playUntilALineClears(page);
    await shoot(page, "line-cleared");
    const best = traceOf(page).filter((r) => r.type === "event" && r.name === "UpdateBestScoreBar")
      .at(-1).args[1];
    assert.ok(best > 20);

    await page.goto(phone.url("?scene=ShopMenu&trace"));
    await sceneLoaded(page, "ShopMenu");
    await sleep(500);
    for (let coins = 250; coins <= 1000; coins += 250) {
      await tap(page, ...SHOP_ADD_COINS);
      await waitForRecord(page, (r) => r.type === "pref" && r.key === "ScoreCa" && r.value === coins,
                          `${coins} coins`);
    }
    const before = traceOf(page).length;
    await tap(page, ...SHOP_GET_ITEM_1);
    await waitForRecord(page, (r) => r.type === "pref" && r.key === "Buy_1" && r.value === 1, "the purchase");
    await sleep(300);
    await shoot(page, "shop-bought");
    // Saved means in IndexedDB: the page goes the moment the game says it wrote the file.
    await waitForRecord(page, (r, i) => i > before && r.type === "file" && r.path === "preferences.json",
                        "the purchase saved");
    await page.close({ runBeforeUnload: false });

    page = await phone.newPage();
    await page.goto(phone.url("?scene=ShopMenu&trace"));
    await sceneLoaded(page, "ShopMenu");
    // The browser's files are the desktop's: the native program reads them.
    const files = await page.evaluate(() => ({
      prefs: Array.from(FS.readFile("/data/preferences.json")),
      best: Array.from(FS.readFile("/data/saves/bsdat.dat")),
    }));
    const copy = path.join(work, "browser-data");
    fs.mkdirSync(path.join(copy, "saves"), { recursive: true });
    fs.writeFileSync(path.join(copy, "preferences.json"), Buffer.from(files.prefs));
    fs.writeFileSync(path.join(copy, "saves/bsdat.dat"), Buffer.from(files.best));
    const saves = native("--data-dir", copy, "saves");
    assert.match(saves, /ScoreCa\D+0\b/, saves);
    assert.match(saves, new RegExp(`Best score: ${best}\\b`), saves);
    assert.match(saves, /Buy_1\D+1\b/, saves);
  } finally {
    await phone.close();
  }
});

test("once visited, the game starts again with no network", async () => {
  const profile = fs.mkdtempSync(path.join(work, "profile-"));
  const phone = await openPhone({ profile });
  try {
    const { page } = phone;
    const address = phone.url("?trace");
    await page.goto(address);
    await sceneLoaded(page, "Splash");
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration && registration.active && navigator.serviceWorker.controller);
    }, { timeout: 30000 });
    await new Promise((resolve) => phone.server.close(resolve));
    phone.server.closeAllConnections?.();
    await page.setOfflineMode(true);
    page.lines.length = 0;
    await page.reload();
    await sceneLoaded(page, "Splash");
    await sleep(1000);
    await shoot(page, "offline-splash");
  } finally {
    await phone.browser.close();
  }
});

test("the back gesture is the game's back key and stays on the page", async () => {
  const phone = await openPhone();
  try {
    const { page } = phone;
    // The mini-game's home goes back to the main menu, whose button opens it again.
    const address = phone.url("?scene=BeginScene&trace");
    await page.goto(address);
    await sceneLoaded(page, "BeginScene");
    for (let round = 1; round <= 2; ++round) {
      const before = traceOf(page).length;
      if (round > 1) {
        await tap(page, ...MINI_GAME);
        await waitForRecord(page, (r, i) => i >= before && r.type === "scene" && r.name === "BeginScene",
                            "the mini-game's home again");
      }
      await sleep(500);
      await page.evaluate(() => history.back());
      await waitForRecord(page, (r, i) => i >= before && r.type === "scene" && r.name === "MainMenu",
                          `the main menu, round ${round}`);
      assert.equal(page.url(), address, "the page stays");
      await sleep(500);
    }
  } finally {
    await phone.close();
  }
});

test("the settings panel asks for notifications once, across visits", async () => {
  const profile = fs.mkdtempSync(path.join(work, "profile-"));
  const phone = await openPhone({ profile });
  try {
    const { page } = phone;
    // The browser's question, counted across the page's loads (sessionStorage survives a
    // reload), and left unanswered.
    await page.evaluateOnNewDocument(() => {
      window.Notification = class {
        static get permission() { return "default"; }
        static requestPermission() {
          sessionStorage.setItem("asked", String(Number(sessionStorage.getItem("asked") || 0) + 1));
          return new Promise(() => {});
        }
      };
    });
    const asked = () => page.evaluate(() => Number(sessionStorage.getItem("asked") || 0));
    await page.goto(phone.url("?scene=MainMenu&trace"));
    await sceneLoaded(page, "MainMenu");
    assert.equal(await asked(), 0, "not before the settings are opened");
    const click = (r) => r.type === "sound" && r.clip === "Click";
    await tapUntil(page, ...SETTINGS, click, "the settings opened"); // the button slides in
    assert.equal(await asked(), 1);
    page.lines.length = 0; // the next visit's trace only
    await page.reload();
    await sceneLoaded(page, "MainMenu");
    await tapUntil(page, ...SETTINGS, click, "the settings opened again");
    assert.equal(await asked(), 1, "asked once");
  } finally {
    await phone.close();
  }
});

/** Plays the greedy player's next move by touch and waits for its points. */
async function playMove(page, index) {
  const [x1, y1, x2, y2] = moves[index];
  const before = traceOf(page).length;
  await drag(page, x1, y1, x2, y2);
  return waitForRecord(page, (r, i) => i >= before && r.type === "event" && r.name === "AddScores",
                       `the points of move ${index + 1}`);
}

test("a still screen asks for no frames until a finger comes; a recording steps every frame", async () => {
  const phone = await openPhone();
  try {
    const { page } = phone;
    // Playing: once the first move's pieces have settled, the page sleeps, waking a few
    // times a second at most (for work the engine cannot foresee) until the next touch.
    await page.goto(phone.url("?seed=3&scene=Game&trace"));
    await sceneLoaded(page, "Game");
    await sleep(500);
    await playMove(page, 0);
    await waitUntilStill(page);
    await playMove(page, 1); // the finger wakes the page
    await waitUntilStill(page);

    // Recording: the script counts frames, so every animation frame steps the game.
    await page.goto(phone.url("?seed=3&scene=Game&trace&record"));
    await sceneLoaded(page, "Game");
    await sleep(500);
    await playMove(page, 0);
    // Well past the time the move's motion takes to settle (about 2.5 s), the page has
    // never been seen asleep.
    await page.evaluate(() => {
      window.quorbelSlept = false;
      setInterval(() => { if (Module.quorbelFrames.asleep()) window.quorbelSlept = true; }, 5);
    });
    const recorded = await framesRun(page);
    await page.waitForFunction((n) => window.quorbelFrameCount >= n + 360, { timeout: 60000 }, recorded);
    assert.equal(await page.evaluate(() => window.quorbelSlept), false, "a recording slept");
  } finally {
    await phone.close();
  }
});

test("a run whose save failed lands in IndexedDB when the page is hidden, and continues after a reload", async () => {
  const profile = fs.mkdtempSync(path.join(work, "profile-"));
  const phone = await openPhone({ profile });
  try {
    const { page } = phone;
    await page.goto(phone.url("?seed=3&scene=Game&trace"));
    await sceneLoaded(page, "Game");
    await sleep(500);
    // The browser's storage is full for the run's file until the page goes to the
    // background: the move is played, its save fails and is owed.
    await page.evaluate(() => {
      const write = FS.write;
      let full = true;
      FS.write = function(stream) {
        if (full && /run\.json\.tmp-/.test(stream.path)) throw new FS.ErrnoError(51); // ENOSPC
        return write.apply(this, arguments);
      };
      window.addEventListener("visibilitychange", () => { if (document.hidden) full = false; },
                              { capture: true });
    });
    const points = (await playMove(page, 0)).args[0];
    await waitForRecord(page, (r) => r.type === "log" && r.level === "error" && /saved run: cannot write/.test(r.text),
                        "the failed save");
    assert.equal(await storedFile(page, "run.json"), null, "nothing saved yet");

    // Hidden: no frame runs, so the owed save is written at once, not by a later retry.
    const hidden = await phone.newPage();
    await hidden.bringToFront();
    await page.waitForFunction(() => document.hidden);
    const frames = await framesRun(page);
    await waitForRecord(page, (r) => r.type === "file" && r.path === "run.json", "the run saved");
    const stored = await storedFile(page, "run.json");
    assert.ok(stored, "the run is in IndexedDB");
    assert.equal(JSON.parse(stored).score, points);
    await sleep(1500); // a hidden page runs no frames (a retry would come within 1 s)
    assert.equal(await framesRun(page), frames, "no frame while hidden");
    // The browser may freeze a hidden page, or end it: what IndexedDB holds is all there is.
    const session = await page.createCDPSession();
    await session.send("Page.setWebLifecycleState", { state: "frozen" });

    // The frozen page still holds the game: the new one takes it over.
    await hidden.goto(phone.url("?scene=MainMenu&trace"));
    await noticeOf(hidden);
    await hidden.click("#quorbel-notice button");
    await sceneLoaded(hidden, "MainMenu");
    await tapUntil(hidden, ...CONTINUE, (r) => r.type === "scene" && r.name === "Game", "the run continued");
    await sleep(1000);
    await hidden.evaluate(() => window.quorbelFinishSession());
    const { scene } = await waitForRecord(hidden, (r) => r.type === "snapshot", "the game's last state");
    const texts = scene.objects.filter((o) => typeof o.text === "string").map((o) => o.text);
    assert.ok(texts.includes(String(points)), `the score ${points} shows: ${texts.join(", ")}`);
    const filled = JSON.parse(stored).board.filter((colour) => colour !== "NotSet").length;
    assert.ok(filled > 0);
    assert.equal(scene.squares.filter((square) => square.occupied).length, filled, "the board as saved");
  } finally {
    await phone.close();
  }
});

const savedRunScore = async (page) => JSON.parse(await storedFile(page, "run.json")).score;
const fileSaved = (name, from = 0) => (r, i) => i >= from && r.type === "file" && r.path === name;
const runSaveRefused = (r) => r.type === "log" && r.level === "error" &&
  /saved run: cannot write.*another tab or window/.test(r.text);

test("a second page asks before it plays, and the page it took the game from saves nothing more", async () => {
  const phone = await openPhone();
  try {
    const first = phone.page;
    await first.goto(phone.url("?seed=3&scene=Game&trace"));
    await sceneLoaded(first, "Game");
    await sleep(500);
    const points = (await playMove(first, 0)).args[0];
    await waitForRecord(first, fileSaved("run.json"), "the first page's run saved");
    assert.equal(await savedRunScore(first), points);

    // The second page finds the game open and starts nothing until the player says so.
    const second = await phone.newPage();
    await second.goto(phone.url("?scene=ShopMenu&trace"));
    assert.match(await noticeOf(second), /open in another tab or window/);
    await sleep(1000);
    assert.equal(traceOf(second).length, 0, "the second page runs no game meanwhile");
    await second.click("#quorbel-notice button");
    await sceneLoaded(second, "ShopMenu");
    assert.equal(await second.$("#quorbel-notice"), null, "the notice is gone");
    // It plays on what the first page saved.
    const loaded = await second.evaluate(() => FS.readFile("/data/run.json", { encoding: "utf8" }));
    assert.equal(JSON.parse(loaded).score, points);
    await sleep(500);
    const before = traceOf(second).length;
    await tap(second, ...SHOP_ADD_COINS);
    await waitForRecord(second, fileSaved("preferences.json", before), "the second page's coins saved");

    // The first page says it no longer saves, and its next move's save is refused.
    assert.match(await noticeOf(first), /no longer saves/);
    await shoot(first, "open-elsewhere");
    await first.bringToFront();
    // Set aside, so that the finger reaches the game under it.
    await first.evaluate(() => { document.getElementById("quorbel-notice").style.display = "none"; });
    await playMove(first, 1);
    await waitForRecord(first, runSaveRefused, "the first page's save refused");
    assert.equal(await savedRunScore(first), points, "the run as the first page saved it before");
    const prefs = JSON.parse(await storedFile(first, "preferences.json"));
    assert.equal(prefs.values.ScoreCa.int, 250, "the second page's coins");

    // PLAY HERE on the first page takes the game back, with what the second page saved.
    await first.evaluate(() => { document.getElementById("quorbel-notice").style.display = ""; });
    first.lines.length = 0;
    await first.click("#quorbel-notice button");
    await sceneLoaded(first, "Game");
    assert.match(await noticeOf(second), /no longer saves/);
    const coins = await first.evaluate(() => FS.readFile("/data/preferences.json", { encoding: "utf8" }));
    assert.equal(JSON.parse(coins).values.ScoreCa.int, 250, "the first page plays on the second page's coins");
  } finally {
    await phone.close();
  }
});

test("a page waiting for the game starts when the page that had it closes", async () => {
  const phone = await openPhone();
  try {
    await phone.page.goto(phone.url("?scene=MainMenu&trace"));
    await sceneLoaded(phone.page, "MainMenu");
    const second = await phone.newPage();
    await second.goto(phone.url("?scene=MainMenu&trace"));
    await noticeOf(second);
    await phone.page.close();
    await sceneLoaded(second, "MainMenu");
    assert.equal(await second.$("#quorbel-notice"), null, "the notice is gone");
  } finally {
    await phone.close();
  }
});

test("without Web Locks the page opened last has the game, and the other one saves nothing more", async () => {
  const phone = await openPhone();
  try {
    // As on a page served without HTTPS, where the browser offers no Web Locks.
    const noLocks = () => delete Navigator.prototype.locks;
    const first = phone.page;
    await first.evaluateOnNewDocument(noLocks);
    await first.goto(phone.url("?seed=3&scene=Game&trace"));
    await sceneLoaded(first, "Game");
    await sleep(500);
    const points = (await playMove(first, 0)).args[0];
    await waitForRecord(first, fileSaved("run.json"), "the first page's run saved");

    const second = await phone.newPage();
    await second.evaluateOnNewDocument(noLocks);
    await second.goto(phone.url("?scene=ShopMenu&trace"));
    await sceneLoaded(second, "ShopMenu");
    await first.bringToFront();
    await playMove(first, 1);
    await waitForRecord(first, runSaveRefused, "the first page's save refused");
    assert.match(await noticeOf(first), /no longer saves/);
    assert.equal(await savedRunScore(first), points, "the run as the first page saved it before");
  } finally {
    await phone.close();
  }
});

test("a save writes and deletes only the files the page changed", async () => {
  const phone = await openPhone();
  try {
    const { page } = phone;
    await page.goto(phone.url("?seed=3&scene=Game&trace"));
    await sceneLoaded(page, "Game");
    // A file the page loads and never changes, and one it never had: another writer
    // replaces the first and adds the second meanwhile.
    await storeFile(page, "kept.json", "as loaded");
    page.lines.length = 0;
    await page.reload();
    await sceneLoaded(page, "Game");
    assert.equal(await storedFile(page, "kept.json"), "as loaded", "kept across the reload's save");
    assert.equal(await page.evaluate(() => FS.readFile("/data/kept.json", { encoding: "utf8" })), "as loaded");
    await storeFile(page, "kept.json", "written elsewhere");
    await storeFile(page, "elsewhere.json", "never loaded here");
    await sleep(500);
    const points = (await playMove(page, 0)).args[0];
    await waitForRecord(page, fileSaved("run.json"), "the run saved");
    assert.equal(await savedRunScore(page), points);
    assert.equal(await storedFile(page, "kept.json"), "written elsewhere", "not written over");
    assert.equal(await storedFile(page, "elsewhere.json"), "never loaded here", "not deleted");
  } finally {
    await phone.close();
  }
});

test("without WebGL the page draws with the software renderer over the whole page, where the finger is", async () => {
  const phone = await openPhone({ webgl: false });
  try {
    const { page } = phone;
    await page.goto(phone.url("?seed=3&scene=Game&trace"));
    await sceneLoaded(page, "Game");
    assert.equal(await page.evaluate(() => Boolean(document.createElement("canvas").getContext("webgl"))),
                 false, "the browser gives no WebGL");
    await sleep(1500); // the tray's pieces slide in
    // Where the greedy player's first piece lands, as the page shows it.
    const [, , x2, y2] = moves[0];
    const before = await shownAround(page, x2, y2, 200);
    await playMove(page, 0);
    await sleep(1000); // the piece settles
    await shoot(page, "game-without-webgl");
    const after = await shownAround(page, x2, y2, 200);
    let changed = 0;
    for (let i = 0; i < before.length; i += 4) {
      const difference = Math.abs(before[i] - after[i]) + Math.abs(before[i + 1] - after[i + 1]) +
        Math.abs(before[i + 2] - after[i + 2]);
      if (difference > 60) ++changed;
    }
    const share = changed / (before.length / 4);
    assert.ok(share > 0.2, `the placed piece shows where the finger left it (${(share * 100).toFixed(1)}% changed)`);
  } finally {
    await phone.close();
  }
});

/**
 * Deploys a build into `folder` (emptied first): the built site, its game script changed to
 * say `build <label>` when it runs and renamed after its new content, as a new build of the
 * game would be, with its page and service worker naming it.
 */
function deploy(folder, label) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.cpSync(process.env.QUORBEL_SITE, folder, { recursive: true, preserveTimestamps: true });
  const script = fs.readdirSync(folder).find((name) => /^quorbel\.[0-9a-f]{12}\.js$/.test(name));
  const text = `${fs.readFileSync(path.join(folder, script), "utf8")}\nconsole.log("build ${label}");\n`;
  const renamed = `quorbel.${crypto.createHash("sha256").update(text).digest("hex").slice(0, 12)}.js`;
  for (const suffix of ["", ".br", ".gz"]) fs.rmSync(path.join(folder, script + suffix), { force: true });
  fs.writeFileSync(path.join(folder, renamed), text);
  for (const name of ["index.html", "sw.js"]) {
    const file = path.join(folder, name);
    let content = fs.readFileSync(file, "utf8").replaceAll(script, renamed);
    if (name === "sw.js") content = content.replace(/const VERSION = "([^"]*)"/, `const VERSION = "$1-${label}"`);
    fs.writeFileSync(file, content);
    for (const suffix of [".br", ".gz"]) fs.rmSync(file + suffix, { force: true });
  }
  return renamed;
}

/** The game's script files the page asked for, and the builds that said they ran. */
async function buildsRun(page) {
  const scripts = await page.evaluate(() => performance.getEntriesByType("resource")
    .map((entry) => new URL(entry.name).pathname.slice(1)).filter((name) => /^quorbel\..*\.js$/.test(name)));
  const said = page.lines.map((line) => /^build (\w+)$/.exec(line.text)).filter(Boolean).map((m) => m[1]);
  return { scripts, said };
}

test("behind a host that caches, a new build runs from the next start on, never mixed with the old", async () => {
  const folder = path.join(work, "deployed");
  const a = deploy(folder, "A");
  const phone = await openPhone({ site: folder, maxAge: 600 });
  try {
    const { page } = phone;
    await page.goto(phone.url("?trace"));
    await sceneLoaded(page, "Splash");
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration && registration.active && navigator.serviceWorker.controller);
    }, { timeout: 30000 });
    assert.deepEqual(await buildsRun(page), { scripts: [a], said: ["A"] });

    const b = deploy(folder, "B");
    // The start that finds the new build still runs the old one, whole.
    page.lines.length = 0;
    await page.reload();
    await sceneLoaded(page, "Splash");
    const found = await buildsRun(page);
    assert.deepEqual(found.said, found.scripts[0] === a ? ["A"] : ["B"], "one build's script, and it ran");
    // (Chromium may hold the check a minute before it asks the host.)
    await page.waitForFunction(async (version) => (await caches.keys()).some((name) => name.endsWith(version)),
                               { timeout: 120000 }, "-B");
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration && registration.active && !registration.installing && !registration.waiting);
    }, { timeout: 30000 });
    // The next start runs the new build only, though the host let the browser keep the old.
    page.lines.length = 0;
    await page.reload();
    await sceneLoaded(page, "Splash");
    assert.deepEqual(await buildsRun(page), { scripts: [b], said: ["B"] });
    const errors = page.lines.filter((l) => l.type === "error" || l.type === "pageerror");
    assert.deepEqual(errors, []);
  } finally {
    await phone.close();
  }
});

test("while the game downloads, the page shows the bytes received of the bytes expected", async () => {
  const phone = await openPhone();
  try {
    const { page } = phone;
    const session = await page.createCDPSession();
    // Slow enough that the download takes a few seconds: the bar is seen between its ends.
    await session.send("Network.emulateNetworkConditions", {
      offline: false, latency: 150, downloadThroughput: (8 * 1024 * 1024) / 8, uploadThroughput: 750 * 1024 / 8,
    });
    // Each value the bar takes, from the page's first script on.
    await page.evaluateOnNewDocument(() => {
      window.quorbelProgress = [];
      document.addEventListener("DOMContentLoaded", () => {
        const bar = document.getElementById("progress");
        const note = () => window.quorbelProgress.push({
          now: Number(bar.getAttribute("aria-valuenow")), max: Number(bar.getAttribute("aria-valuemax")),
          width: bar.firstElementChild.style.width,
        });
        note();
        new MutationObserver(note).observe(bar, { attributes: true, subtree: true });
      });
    });
    await page.goto(phone.url("?trace"));
    await sceneLoaded(page, "Splash");
    const seen = await page.evaluate(() => window.quorbelProgress);
    const site = process.env.QUORBEL_SITE;
    const expected = fs.readdirSync(site).filter((name) => /^quorbel\.[0-9a-f]{12}\.(wasm|data)$/.test(name))
      .reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
    assert.ok(seen.length > 2, `the bar moved (${seen.length} values)`);
    assert.ok(seen.every((s) => s.max === expected), "the bytes expected are the game's files' sizes");
    assert.ok(seen.slice(1).every((s, i) => s.now >= seen[i].now), "the bytes received only grow");
    const between = seen.filter((s) => s.now > 0.05 * expected && s.now < 0.95 * expected);
    assert.ok(between.length > 0, "seen part-way");
    assert.equal(seen.at(-1).now, expected, "every byte counted");
    assert.equal(parseFloat(seen.at(-1).width), 100, "the bar full");
    assert.equal(await page.$("#status"), null, "the loading look goes once the game runs");
  } finally {
    await phone.close();
  }
});

const LEAVE = [0, -180]; // the main menu's back question

test("the main menu's LEAVE leaves the page as the browser's back does, and the page shown again starts afresh", async () => {
  const phone = await openPhone();
  try {
    const { page } = phone;
    const before = phone.url("manifest.webmanifest");
    await page.goto(before);
    const address = phone.url("?scene=MainMenu&trace");
    await page.goto(address);
    await sceneLoaded(page, "MainMenu");
    await sleep(1500);
    await page.evaluate(() => history.back()); // the back key: the question
    await sleep(800);
    const leaving = page.waitForNavigation({ timeout: 10000 });
    await tap(page, ...LEAVE);
    await leaving;
    assert.equal(page.url(), before, "LEAVE went back to the page before the game");

    // Forward again: the game starts over, its frames running, whether the browser kept
    // the page in its back-forward cache or loads it anew.
    const records = traceOf(page).length;
    await page.goForward({ waitUntil: "load" });
    assert.equal(page.url(), address);
    await waitForRecord(page, (r, i) => i >= records && r.type === "scene" && r.name === "MainMenu",
                        "the main menu again", 30000);
    const frames = await framesRun(page);
    await sleep(1000);
    assert.ok((await framesRun(page)) > frames, "the page shown again runs frames");
    assert.equal(await page.$("#quorbel-left"), null, "no closed-game notice over a fresh game");
  } finally {
    await phone.close();
  }
});

test("with no page to go back to, LEAVE says the game is closed and PLAY AGAIN starts it", async () => {
  const phone = await openPhone();
  try {
    const { page } = phone;
    // A tab opened on the game has nothing before it: going back stays on the page. (A
    // new page of the browser has about:blank before it, so that case is made here.)
    await page.evaluateOnNewDocument(() => { History.prototype.go = function() {}; });
    await page.goto(phone.url("?scene=MainMenu&trace"));
    await sceneLoaded(page, "MainMenu");
    await sleep(1500);
    await page.evaluate(() => history.back());
    await sleep(800);
    await tap(page, ...LEAVE);
    await page.waitForSelector("#quorbel-left button", { timeout: 10000 });
    assert.match(await page.$eval("#quorbel-left", (n) => n.textContent), /The game is closed/);
    const reloading = page.waitForNavigation({ timeout: 10000 });
    await page.click("#quorbel-left button");
    await reloading;
    await sceneLoaded(page, "MainMenu");
  } finally {
    await phone.close();
  }
});

/** The page's pixel colours at CSS points, each from a screenshot of its own point. */
async function pixelsAt(page, points) {
  const pixels = [];
  for (const [x, y] of points)
    pixels.push((await screenshotPixels(page, { x, y, width: 1, height: 1 })).data.slice(0, 4));
  return pixels;
}

const SCREENS = [
  { name: "360x640", width: 360, height: 640, deviceScaleFactor: 3 },
  { name: "412x915", width: 412, height: 915, deviceScaleFactor: 2.625 },
  { name: "768x1024", width: 768, height: 1024, deviceScaleFactor: 2 },
  { name: "915x412", width: 915, height: 412, deviceScaleFactor: 2.625 },
];

test("the game's backdrop reaches the top and bottom of every phone; sideways a note says to turn it", async () => {
  const phone = await openPhone();
  try {
    for (const screen of SCREENS) {
      const page = await phone.newPage();
      await page.setViewport({ ...screen, isMobile: true, hasTouch: true });
      await page.goto(phone.url("?scene=Game&seed=3&trace"));
      await sceneLoaded(page, "Game");
      await sleep(2500);
      await shoot(page, `screen-${screen.name}`);
      // Just inside the top and bottom edges, in the middle: the backdrop (blue), not a
      // bar (black).
      const middle = Math.floor(screen.width / 2);
      const [top, bottom] = await pixelsAt(page, [[middle, 2], [middle, screen.height - 3]]);
      for (const [where, c] of [["top", top], ["bottom", bottom]]) {
        assert.ok(c[2] >= 24 && c[2] > c[0], `${screen.name}: the ${where} edge shows the backdrop, not a bar (${c})`);
      }
      // Drawn at a pixel ratio of at most 2, the page's real ratio or not.
      const buffer = await page.$eval("#canvas", (c) => [c.width, c.height]);
      const ratio = Math.min(2, screen.deviceScaleFactor);
      assert.ok(Math.abs(buffer[0] - screen.width * ratio) <= 2 &&
                Math.abs(buffer[1] - screen.height * ratio) <= 2,
                `${screen.name}: drawn on ${buffer}, at a pixel ratio of ${ratio}`);
      const note = await page.$eval("#quorbel-turn", (n) => getComputedStyle(n).display !== "none");
      assert.equal(note, screen.width > screen.height, `${screen.name}: the turn-your-phone note`);
      await page.close();
    }
  } finally {
    await phone.close();
  }
});
