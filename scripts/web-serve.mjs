#!/usr/bin/env node
// `make web-serve`: build/web on every network interface (port 8000, or PORT), compressed, for a
// phone on the same LAN. Stops with Ctrl-C.
import { networkInterfaces } from "node:os";
import { fileURLToPath } from "node:url";
import { serve } from "../web/serve.mjs";

const root = fileURLToPath(new URL("../build/web/", import.meta.url));
const server = await serve(root, { host: "0.0.0.0", port: Number(process.env.PORT ?? 8000) });
const addresses = Object.values(networkInterfaces()).flat()
  .filter((a) => a.family === "IPv4" && !a.internal).map((a) => a.address);
console.log(`web-serve: build/web on port ${server.port}; open on the phone:`);
for (const a of addresses.length ? addresses : ["127.0.0.1"])
  console.log(`  http://${a}:${server.port}/`);
