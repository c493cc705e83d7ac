// A static file server for build-web/, bound to 127.0.0.1 only.
//   node tests/web/serve.mjs DIR [PORT]   serves until stopped (PORT 0: any free port)
// The browser test imports serve() and stops the server itself.
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";
import { pathToFileURL } from "node:url";

// application/wasm lets the browser compile while the file still downloads.
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(root, path === "/" ? "/lump.html" : path));
    let size = -1;
    try {
      if (file.startsWith(root + "/")) size = statSync(file).isFile() ? statSync(file).size : -1;
    } catch {}
    if (size < 0) {
      response.writeHead(404).end("not found\n");
      return;
    }
    // Always fresh: a rebuilt page must not mix with a cached old lump.wasm.
    response.writeHead(200, {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Content-Length": size,
      "Cache-Control": "no-store",
    });
    createReadStream(file).pipe(response);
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
