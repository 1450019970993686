import { serve } from "./serve.mjs";
import { launch, phonePage } from "./browser.mjs";
const server = await serve("/work/wt15/build-web/site");
const { port } = server.address();
for (let run = 0; run < 2; ++run) {
const { browser } = await launch();
const page = await phonePage(browser);
await page.evaluateOnNewDocument(() => {
  window.Module = window.Module || {};
  const t = () => performance.now().toFixed(0);
  window.marks = [];
  const origLog = console.log;
  setInterval(()=>{}, 1000);
  document.addEventListener("DOMContentLoaded", () => window.marks.push("dom " + t()));
  window.addEventListener("load", () => window.marks.push("load " + t()));
});
await page.goto(`http://127.0.0.1:${port}/?seed=3&print-startup`);
await page.waitForFunction(() => window.quorbelStartedAt !== undefined, { timeout: 30000 });
console.log(await page.evaluate(() => JSON.stringify({marks: window.marks, started: window.quorbelStartedAt, res: performance.getEntriesByType("resource").map(r => [r.name.split('/').pop(), r.startTime|0, r.responseEnd|0, r.encodedBodySize])})));
console.log(page.lines.filter(l=>!l.text.includes("GL Driver")).slice(0, 40).map(l => l.type + ": " + l.text).join("\n"));
await browser.close(); }
server.close();
