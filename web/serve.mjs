// A static server for build/web: files only, with the types browsers need for the page, the
// loader and the .wasm, and each file's precompressed .gz twin sent instead whenever the browser
// takes gzip, so a phone on the LAN loads a quarter of the bytes.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

async function body(file, gzip) {
  if (gzip) {
    try {
      return { bytes: await readFile(file + ".gz"), encoding: "gzip" };
    } catch {}
  }
  return { bytes: await readFile(file), encoding: null };
}

// Listens on `host` (127.0.0.1 unless given) and `port` (any free one unless given).
export async function serve(root, { host = "127.0.0.1", port = 0 } = {}) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(root, path === "/" ? "index.html" : path);
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    try {
      const { bytes, encoding } = await body(file, gzip);
      const headers = { "content-type": types[extname(file)] ?? "application/octet-stream",
                        "vary": "accept-encoding" };
      if (encoding) headers["content-encoding"] = encoding;
      response.writeHead(200, headers);
      response.end(bytes);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(port, host, resolve));
  const at = server.address();
  return { url: `http://${host === "0.0.0.0" ? "127.0.0.1" : host}:${at.port}/`, port: at.port,
           close: () => server.close() };
}
