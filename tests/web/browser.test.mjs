// The browser build (build/web) served from 127.0.0.1 and played in headless Chromium with touch.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { GamePage, launchChromium } from "./game_page.mjs";
import { serve } from "./serve.mjs";

const root = fileURLToPath(new URL("../../build/web/", import.meta.url));
if (!existsSync(root + "index.html")) throw new Error("no build/web: run make web first");

let server, browser;
before(async () => {
  server = await serve(root);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// Each test is a new visitor: its own IndexedDB.
async function visit() {
  return GamePage.open(await browser.createBrowserContext(), server.url);
}

test("the garage loads and draws its showroom, panel and buttons", async (t) => {
  const game = await visit();
  const startUp = await game.page.evaluate(() => performance.now());
  t.diagnostic(`page load to the first garage frame: ${Math.round(startUp)} ms`);
  await game.expect("expect scene Garage");
  await game.frames(10);
  const coins = await game.pointOf("Canvas/CoinPanel/CoinText");
  const play = await game.pointOf("Canvas/ModeButtons/Play");
  const [corner, coinText, playButton, middle] = await game.pixels(
    [[2, 2], [coins.x, coins.y], [play.x, play.y], [640, 360]]);
  const background = [0x10, 0x15, 0x1c];
  for (const p of [corner, coinText, playButton, middle]) assert.notDeepEqual(p, background);
  assert.notDeepEqual(playButton, middle, "the Play button stands out of the showroom");
  t.diagnostic(`garage frame rate: ${(await game.frameRate(3)).toFixed(1)} per second`);
  assert.deepEqual(game.errors, []);
});

test("touches play the garage and a city run: Play, the control choice, throttle and steering", async (t) => {
  const game = await visit();
  await game.tap("Canvas/ModeButtons/Play");
  await game.waitForScene("Oyun");
  await game.tap("DrivingControls/KontrolPanel/Oklar");
  await game.expect("expect key KontrollerFirst 1");
  await game.expect("expect active DrivingControls/Driving/Arrows");
  const car = await game.expect("dump Cars/test/PoliceCar1");
  // Two fingers at once: throttle held, then the right arrow beside it.
  const gas = { ...(await game.pointOf("DrivingControls/Driving/Gas")), id: 1 };
  const right = { ...(await game.pointOf("DrivingControls/Driving/Arrows/Right")), id: 2 };
  await game.touch("touchStart", [gas]);
  await game.frames(60);
  await game.touch("touchStart", [gas, right]);
  await game.frames(60);
  t.diagnostic(`city frame rate: ${(await game.frameRate(3)).toFixed(1)} per second`);
  await game.touch("touchEnd", []);
  assert.notEqual(await game.expect("dump Cars/test/PoliceCar1"), car, "the car moved");
  assert.deepEqual(game.errors, []);
});

test("progress bought with touches survives a reload through IndexedDB", async () => {
  const game = await visit();
  await game.expect("set coin 12500");
  await game.tap("Canvas/CarPanel/NextCar");
  await game.tap("Canvas/CarPanel/BuyButton");
  await game.expect("expect key coin 2500");
  await game.reload();
  await game.expect("expect scene Garage");
  await game.expect("expect key coin 2500");
  await game.expect("expect key car1 1");
  await game.expect("expect key whichCar 1");
  await game.frames(5);
  await game.expect("expect text Canvas/CoinPanel/CoinText \"2,500\"");
});
