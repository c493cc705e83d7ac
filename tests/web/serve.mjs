// A static file server for build-web/, bound to 127.0.0.1 only. Sends the
// page's files gzipped to browsers that accept it, as a real host should
// (docs/web.md): lump.wasm and lump.data shrink to a third or less.
//   node tests/web/serve.mjs DIR [PORT]   serves until stopped (PORT 0: any free port)
// The browser test imports serve() and stops the server itself.
import { readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

// application/wasm lets the browser compile while the file still downloads.
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};
// PNG files are compressed already.
const compressible = new Set([".html", ".js", ".wasm", ".data", ".webmanifest"]);

// Each file is compressed once per version of it (its size and time).
const gzipped = new Map();
function gzipOf(file, stat) {
  const key = `${file} ${stat.size} ${stat.mtimeMs}`;
  if (!gzipped.has(key)) gzipped.set(key, gzipSync(readFileSync(file), { level: 9 }));
  return gzipped.get(key);
}

function acceptsGzip(request) {
  return /\bgzip\b/.test(request.headers["accept-encoding"] || "");
}

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(root, path === "/" ? "/lump.html" : path));
    let stat = null;
    try {
      if (file.startsWith(root + "/")) stat = statSync(file);
    } catch {}
    if (!stat || !stat.isFile()) {
      response.writeHead(404).end("not found\n");
      return;
    }
    const type = extname(file);
    // Always fresh from the network: the service worker keeps the offline
    // copy, and a rebuilt page must not mix with a cached old lump.wasm.
    const headers = {
      "Content-Type": types[type] || "application/octet-stream",
      "Cache-Control": "no-store",
    };
    let body;
    if (compressible.has(type)) {
      headers["Vary"] = "Accept-Encoding";
      if (acceptsGzip(request)) {
        headers["Content-Encoding"] = "gzip";
        body = gzipOf(file, stat);
      }
    }
    body ??= readFileSync(file);
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir = "build-web", port = "8080"] = process.argv.slice(2);
  const server = await serve(dir, Number(port));
  console.log(`web: serving ${dir} at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
