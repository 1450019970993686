// Headless Chromium as a phone: Debian's chromium started by puppeteer-core at a phone's
// viewport with touch, a fresh profile each time, and the page's console collected.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

export { PredefinedNetworkConditions } from "puppeteer-core";

export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {
      // not on PATH; the next name
    }
  }
  throw new Error("no chromium on PATH: run scripts/setup-web.sh");
}

/**
 * A browser with a profile of its own (kept across restarts when `profile` is given). Its
 * WebGL is drawn by the processor (SwiftShader), or there is none with `webgl` false.
 */
export async function launch(profile = fs.mkdtempSync(path.join(os.tmpdir(), "quorbel-chromium-")),
                             { webgl = true } = {}) {
  const args = [
    "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`,
    ...(webgl ? ["--use-gl=swiftshader", "--enable-unsafe-swiftshader"]
              : ["--disable-webgl", "--disable-3d-apis"]),
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                           defaultViewport: PHONE });
  return { browser, profile };
}

/** A new phone-sized page whose console lines are kept in `page.lines`. */
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.lines = [];
  page.on("console", (message) => page.lines.push({ type: message.type(), text: message.text() }));
  page.on("pageerror", (error) => page.lines.push({ type: "pageerror", text: String(error) }));
  return page;
}
