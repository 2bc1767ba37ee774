// A small HTTPS server for the Windows updater tests: answers GET requests with the files below
// a folder (404 when there is none), records every request head in requests.log there, and
// prints its port once it listens.
//
//   node file_server.mjs CERT_PEM KEY_PEM FOLDER
import { appendFileSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:https";
import { join, normalize } from "node:path";
import process from "node:process";
import { URL } from "node:url";

const [certFile, keyFile, folder] = process.argv.slice(2);
const server = createServer({ cert: readFileSync(certFile), key: readFileSync(keyFile) }, (request, response) => {
  const head = [`${request.method} ${request.url}`, ...Object.entries(request.headers).map(([k, v]) => `${k}: ${v}`)];
  appendFileSync(join(folder, "requests.log"), `${head.join("\n")}\n\n`);
  const path = normalize(decodeURIComponent(new URL(request.url, "https://localhost").pathname));
  const file = join(folder, "files", path);
  let size = -1;
  try {
    if (statSync(file).isFile()) size = statSync(file).size;
  } catch {
    size = -1;
  }
  if (request.method !== "GET" || size < 0) {
    response.writeHead(404, "Not Found", { "Content-Type": "text/plain" }).end("not found");
    return;
  }
  response.writeHead(200, "OK", { "Content-Type": "application/octet-stream", "Content-Length": size, "X-Test": "Yes" });
  response.end(readFileSync(file));
});
server.listen(0, "127.0.0.1", () => {
  process.stdout.write(`${server.address().port}\n`);
});
