// A static server for the web build: the right types (WebAssembly must be served as
// application/wasm), brotli or gzip when the browser takes them (the build's own .br and .gz
// copies when they are as new as the file, else compressed here once), nothing outside the
// folder. Every answer carries validators (an ETag and the file's time), and a browser that
// sends them back gets 304 Not Modified. By default every answer must be checked again
// (`no-cache`); with `maxAge` the browser keeps it that many seconds without asking, as many
// static hosts do.
//
//   node serve.mjs SITE_DIR [PORT] [HOST] [MAX_AGE]    prints the address, serves until stopped
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8", ".css": "text/css",
};

/**
 * Starts serving `root`; resolves to the server once it listens (port 0: any free one).
 * `maxAge` (seconds) lets the browser keep each answer that long without asking again.
 */
export function serve(root, port = 0, host = "127.0.0.1", { maxAge = null } = {}) {
  const base = fs.realpathSync(root);
  const cache = new Map(); // compressed bodies by file, encoding and modification time
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    let file = path.join(base, decodeURIComponent(url.pathname));
    if (!file.startsWith(base + path.sep) && file !== base) {
      response.writeHead(403).end();
      return;
    }
    if (file.endsWith(path.sep) || file === base) file = path.join(file, "index.html");
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
        return;
      }
      const type = TYPES[path.extname(file)] || "application/octet-stream";
      const accepts = request.headers["accept-encoding"] || "";
      const encoding = /\bbr\b/.test(accepts) ? "br" : /\bgzip\b/.test(accepts) ? "gzip" : null;
      const tag = `"${crypto.createHash("sha1").update(`${file}:${stat.size}:${stat.mtimeMs}:${encoding}`)
        .digest("hex").slice(0, 16)}"`;
      const headers = {
        "content-type": type, "cache-control": maxAge === null ? "no-cache" : `max-age=${maxAge}`,
        etag: tag, "last-modified": stat.mtime.toUTCString(), vary: "accept-encoding",
      };
      if (request.headers["if-none-match"] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      if (!encoding || type === "image/png") {
        response.writeHead(200, { ...headers, "content-length": stat.size });
        fs.createReadStream(file).pipe(response);
        return;
      }
      const key = `${file}:${encoding}:${stat.mtimeMs}`;
      let body = cache.get(key);
      const ready = `${file}.${encoding === "br" ? "br" : "gz"}`;
      if (!body && fs.existsSync(ready) && fs.statSync(ready).mtimeMs >= stat.mtimeMs) {
        body = fs.readFileSync(ready);
        cache.set(key, body);
      }
      if (!body) {
        const raw = fs.readFileSync(file);
        body = encoding === "br"
          ? zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } })
          : zlib.gzipSync(raw, { level: 9 });
        cache.set(key, body);
      }
      response.writeHead(200, {
        ...headers, "content-encoding": encoding, "content-length": body.length,
      });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = "8615", host = "127.0.0.1", maxAge] = process.argv.slice(2);
  if (!root || !fs.existsSync(path.join(root, "index.html"))) {
    console.error(`serve.mjs: no index.html in ${root}; run make web first`);
    process.exit(2);
  }
  const server = await serve(root, Number(port), host, { maxAge: maxAge === undefined ? null : Number(maxAge) });
  const { port: bound } = server.address();
  console.log(`Quorbel is served at http://${host === "0.0.0.0" ? "localhost" : host}:${bound}/ (Ctrl+C stops)`);
}
