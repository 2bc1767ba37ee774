import { readFileSync } from "node:fs";
import { createServer, type Server } from "node:https";
import type { AddressInfo } from "node:net";
import { resolve } from "node:path";
import { repoRoot } from "./paths.js";

// A loopback HTTPS "tracker" that counts every request it gets, with the stand-in's own
// certificate (which the test browser and the host trust for 127.0.0.1).
export interface Tracker {
  origin: string;
  /** The paths asked for, in order. */
  hits: string[];
  close(): Promise<void>;
}

const PIXEL = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=", "base64");

export async function startTracker(): Promise<Tracker> {
  const certs = resolve(repoRoot, "standin/certs");
  const hits: string[] = [];
  const server: Server = createServer({ cert: readFileSync(resolve(certs, "server.crt")), key: readFileSync(resolve(certs, "server.key")) }, (request, response) => {
    hits.push(request.url ?? "");
    response.writeHead(200, { "content-type": "image/png", "cache-control": "no-store" }).end(PIXEL);
  });
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  return {
    origin: `https://127.0.0.1:${(server.address() as AddressInfo).port}`,
    hits,
    close: () => new Promise<void>((done) => server.close(() => done())),
  };
}

/**
 * A mail that reaches the tracker in every way a mail body can ask for a remote address,
 * and one more through its style sheet, which no server-side placeholder rule touches.
 */
export function hostileMail(origin: string): string {
  const at = (name: string) => `${origin}/${name}`;
  return [
    `<div class="banner">Newsletter</div>`,
    `<style>.banner { background-image: url("${at("sheet")}"); min-height: 10px; }</style>`,
    `<img src=${at("unquoted")}>`,
    `<img src = "${at("spaced")}">`,
    `<img srcset="${at("srcset")} 1x">`,
    `<picture><source srcset="${at("source")}"><img alt="p"></picture>`,
    `<table background="${at("table")}"><tr><td background="${at("cell")}">cell</td></tr></table>`,
    `<video poster="${at("poster")}"></video>`,
    `<p style="background:url(${at("inline-style")})">styled</p>`,
    `<svg width="10" height="10"><image href="${at("svg-image")}" width="10" height="10"></image></svg>`,
    `<img src="${at("quoted")}">`,
  ].join("\n");
}
