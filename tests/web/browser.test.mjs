// The browser build (build/web) served from 127.0.0.1 and played in headless Chromium with touch.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { GamePage, kPhone, launchChromium } from "./game_page.mjs";
import { serve } from "../../web/serve.mjs";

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

// Each test is a new visitor with its own IndexedDB, gone at the test's end.
async function visit(t, viewport) {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  return GamePage.open(context, server.url, viewport);
}

// What a touch handler must not make the browser say: it cancels only what it may.
const touchWarnings = (game) => game.log.filter((l) => l.includes("Ignored attempt to cancel"));

test("the garage loads and draws its showroom and buttons", async (t) => {
  const game = await visit(t);
  t.diagnostic(`page load to the first garage frame: ${Math.round(game.readyAfter)} ms`);
  await game.expect("expect scene Garage");
  const play = await game.pointOf("Canvas/ModeButtons/Play");
  const exit = await game.pointOf("Canvas/TopRight/Exit");
  const [playButton, exitButton, car, floor] = await game.pixels(
    // The car's door, under the livery's band.
    [[play.x, play.y], [exit.x - 40, exit.y], [640, 385], [640, 700]]);
  const isYellow = ([r, g, b]) => r > 200 && g > 150 && b < r - 80;
  const isRed = ([r, g, b]) => r > 150 && g < 80 && b < 80;
  assert.ok(isYellow(playButton), `Play is drawn yellow: ${playButton}`);
  assert.ok(isRed(exitButton), `Exit is drawn red: ${exitButton}`);
  assert.ok(isRed(car), `the first car stands red on the turntable: ${car}`);
  assert.ok(floor.every((c) => c > 180), `the showroom floor is light: ${floor}`);
  t.diagnostic(`garage frame rate: ${(await game.frameRate(3)).toFixed(1)} per second`);
  assert.deepEqual(game.errors, []);
});

const poseOf = async (game, path) => JSON.parse(await game.expect(`dump ${path}`));
const headingChange = (from, to) => ((to.rotation[1] - from.rotation[1] + 540) % 360) - 180;
const distance = (from, to) =>
  Math.hypot(to.position[0] - from.position[0], to.position[2] - from.position[2]);

// Polls the car until `reached` holds of its pose; the frame rate decides how long that takes.
async function driveUntil(game, car, reached) {
  for (let frame = 0; frame < 600; frame += 5) {
    const pose = await poseOf(game, car);
    if (reached(pose)) return pose;
    await game.frames(5);
  }
  throw new Error(`${car} never got there`);
}

test("touches play the garage and a city run: Play, the control choice, throttle and steering", async (t) => {
  const game = await visit(t);
  await game.tap("Canvas/ModeButtons/Play");
  await game.waitForScene("Oyun");
  await game.tap("DrivingControls/KontrolPanel/Oklar");
  await game.expect("expect key KontrollerFirst 1");
  await game.expect("expect active DrivingControls/Driving/Arrows");
  // The city manager has switched on the first car, the one a new player owns.
  const car = "Cars/test/PoliceCar1";
  await game.expect(`expect active ${car}`);
  await game.frames(30);
  const parked = await poseOf(game, car);
  // Two fingers at once: throttle held, then the right arrow beside it.
  const gas = { ...(await game.pointOf("DrivingControls/Driving/Gas")), id: 1 };
  const right = { ...(await game.pointOf("DrivingControls/Driving/Arrows/Right")), id: 2 };
  await game.touch("touchStart", [gas]);
  const rolling = await driveUntil(game, car, (pose) => distance(parked, pose) > 1);
  assert.ok(Math.abs(headingChange(parked, rolling)) < 3, "straight ahead on the throttle alone");
  await game.touch("touchStart", [gas, right]);
  const turning = await driveUntil(game, car, (pose) => Math.abs(headingChange(rolling, pose)) > 5);
  t.diagnostic(`city frame rate: ${(await game.frameRate(3)).toFixed(1)} per second`);
  await game.touch("touchEnd", []);
  assert.ok(headingChange(rolling, turning) > 0, "the right arrow turns it right");
  assert.ok(distance(rolling, turning) > 0.5, "still driving");
  assert.deepEqual(touchWarnings(game), []);
  assert.deepEqual(game.errors, []);
});

// The city on a phone's screen of three device pixels to a CSS pixel: its frame rate drawn at
// every device pixel (scale 1, held), and at the game's own scale for the screen, which goes
// lower by itself while frames are slow.
test("the phone-sized city view: its frame rate at full resolution and at the game's scale", async (t) => {
  const game = await visit(t, { ...kPhone, deviceScaleFactor: 3 });
  await game.expect("set KontrollerFirst 1");
  await game.expect("load Oyun");
  await game.waitForScene("Oyun");
  await game.frames(30);
  // What WebGL reports from here on: a scaled view that fails to reach the canvas says so.
  const glErrors = () => game.log.filter((l) => l.includes("GL_INVALID"));
  const glErrorsBefore = glErrors().length;
  const rateAt = async (scale, automatic, pixelsPerCss) => {
    await game.page.evaluate((s, a, p) => Module.ccall("dv_render_scale", null,
      ["number", "number", "number"], [s, a, p]), scale, automatic, pixelsPerCss);
    await game.frames(10);
    return game.frameRate(4);
  };
  const full = await rateAt(1, 0, 3);
  await rateAt(1, 1, 1.5);  // the game's own: the scale settles
  const scaled = await rateAt(1, 1, 1.5);
  t.diagnostic(`phone city frame rate: ${full.toFixed(1)} per second at every device pixel, ` +
               `${scaled.toFixed(1)} at the game's scale (${(scaled / full).toFixed(2)} x)`);
  assert.deepEqual(glErrors().slice(glErrorsBefore), []);
  assert.deepEqual(game.errors, []);
});

test("the server sends each file compressed when the browser takes it", async () => {
  for (const file of ["index.html", "index.js", "index.wasm", "index.data"]) {
    const plain = await fetch(server.url + file, { headers: { "accept-encoding": "identity" } });
    const packed = await fetch(server.url + file, { headers: { "accept-encoding": "gzip" } });
    assert.equal(packed.headers.get("content-encoding"), "gzip", file);
    assert.equal(plain.headers.get("content-encoding"), null, file);
    assert.deepEqual(Buffer.from(await packed.arrayBuffer()), Buffer.from(await plain.arrayBuffer()),
                     `${file} unpacks to the file itself`);
  }
});

test("on a phone the driving screen is laid out for thumbs, and the equipment strip works by touch", async (t) => {
  const game = await visit(t, kPhone);
  // A page cannot close itself: the garage's Exit says so, and the game goes on.
  await game.tap("Canvas/TopRight/Exit");
  assert.equal(await game.page.evaluate(() => getComputedStyle(
    document.getElementById("cannot-close")).display), "block", "Exit says the page cannot close");
  await game.expect("expect scene Garage");
  await game.tap("Canvas/ModeButtons/Play");
  await game.waitForScene("Oyun");
  await game.tap("DrivingControls/KontrolPanel/Oklar");
  // The choice closes behind a short fade, however slow the frames.
  for (let frame = 0; (await game.console("expect inactive DrivingControls/KontrolPanel")).status !== "ok"; frame += 5) {
    if (frame > 600) throw new Error("the control choice never closed");
    await game.frames(5);
  }
  await game.expect("expect layout");
  for (const path of ["DrivingControls/Driving/Gas", "DrivingControls/Driving/Arrows/Left",
                      "DrivingControls/Driving/Equipment/Fold", "DrivingUI/PauseButton"]) {
    const r = await game.rectOf(path);
    assert.ok(Math.min(r.width, r.height) >= 44, `${path} takes a thumb: ${JSON.stringify(r)}`);
  }
  const siren = "DrivingControls/Driving/Equipment/Siren1";
  await game.expect(`expect covered ${siren}`);
  await game.tap("DrivingControls/Driving/Equipment/Fold");
  await game.tap(siren);
  await game.expect(`expect color ${siren} 0.5 0.5 0.5 1`);
  await game.expect("expect playing DrivingControls/Sounds/Siren1");
  await game.tap("DrivingControls/Driving/Equipment/Fold");
  await game.expect(`expect covered ${siren}`);
  await game.tap("DrivingUI/PauseButton");
  await game.expect("expect active DrivingUI/PausePanel");
  await game.expect("expect layout");
  await game.tap("DrivingUI/PausePanel/Resume");
  await game.expect("expect timescale 1");
  assert.deepEqual(game.errors, []);
});

test("on a phone the checkpoint run says what it asks, and a touch folds the corner map away and back", async (t) => {
  const game = await visit(t, kPhone);
  await game.expect("set KontrollerFirst 1");
  await game.expect("set StartGO 2");
  await game.tap("Canvas/ModeButtons/Play");
  await game.waitForScene("Oyun");
  await game.expect('expect text Hud/UI/Objective/Text "Checkpoint run — Level 1"');
  await game.expect("expect active Hud/Guide/Arrow");
  await game.expect("expect active Hud/UI/Map");
  await game.tap("Hud/UI/MapButton");
  await game.expect("expect inactive Hud/UI/Map");
  await game.tap("Hud/UI/MapButton");
  await game.expect("expect active Hud/UI/Map");
  assert.deepEqual(game.errors, []);
});

// The text the element at `path` shows now.
async function textOf(game, path) {
  const dumped = JSON.parse(await game.expect(`dump ${path}`));
  return dumped.components.find((c) => c.type === "Text").text;
}

test("on a phone a patrol callout shows its call, marks it and pays once answered by touch", async (t) => {
  const game = await visit(t, kPhone);
  await game.expect("set KontrollerFirst 1");
  await game.expect("set RateUs 5");
  await game.expect("set StartGO 1");
  await game.tap("Canvas/ModeButtons/Play");
  await game.waitForScene("Oyun");
  await game.expect("callout speeder");
  await game.frames(2);
  await game.expect("expect field Callouts Callouts kind 1");
  assert.match(await textOf(game, "Callouts/UI/Hud/Caption"), /^Speeding car on \S.+ (Street|Avenue|Boulevard|Road)$/);
  await game.expect("expect active Callouts/Marker");
  await game.expect("expect field Hud Objective target Callouts/Marker");
  await game.expect("expect active Hud/UI/Map/Goal");
  await game.expect("expect active Hud/UI/Map/Names/Name1");
  // With Turkish chosen, the map names the streets in Turkish at once.
  await game.expect("set dilSec 1");
  await game.frames(2);
  assert.match(await textOf(game, "Hud/UI/Map/Names/Name1"), / (Sk\.|Cd\.|Blv\.|Yolu)$/);
  await game.expect("expect layout Hud/UI/Marker Hud/UI/StopMark");
  // Brought up beside the police car, the speeder is pulled over with a touch: the call is done.
  await game.expect("move Cars/test/PoliceCar1 2016 95.3 560");
  await game.expect("move Callouts/Speeder1 2020 95 556");
  // Held there: a slow page's long frames would carry it past the police car before the touch.
  await game.expect("call Callouts/Speeder1 Waypoints ArabayiDurdur");
  await game.frames(5);
  await game.tap("TrafficStop/UI/KenaraCek");
  await game.expect("expect active TrafficStop/UI/ArrestMenu");
  await game.expect("expect field Callouts Callouts kind 0");
  await game.expect("expect key coin 1250");
  await game.expect('expect text Callouts/UI/Hud/Reward/Amount "250"');
  await game.expect('expect text Callouts/UI/Hud/Caption "Çağrı tamamlandı"');
  await game.expect("expect inactive Callouts/Marker");
  assert.deepEqual(game.errors, []);
});

test("progress bought with touches survives a reload through IndexedDB", async (t) => {
  const game = await visit(t);
  await game.expect("set coin 12500");
  await game.tap("Canvas/CarPanel/NextCar");
  await game.tap("Canvas/CarPanel/BuyButton");
  await game.expect("expect key coin 2500");
  await game.reload();
  await game.expect("expect scene Garage");
  await game.expect("expect key coin 2500");
  await game.expect("expect key car1 1");
  await game.expect("expect text Canvas/CoinPanel/CoinText \"2,500\"");
  // The garage opens on the car bought, no longer locked.
  await game.expect("expect active Showroom/Turntable/Car2");
  await game.expect("expect inactive Canvas/CarPanel/Locked");
});

test("a damaged store in IndexedDB is set aside and the game starts afresh", async (t) => {
  const game = await visit(t);
  await game.expect("set coin 777");
  // What a broken browser profile could hand back: no database at all under the saves' name.
  await game.page.evaluate(() => {
    FS.writeFile("/data/settings.db", "this is no database");
    for (const journal of ["-wal", "-shm"]) FS.unlink("/data/settings.db" + journal);
    dvCopySaves();
  });
  await game.reload();
  await game.expect("expect scene Garage");
  await game.expect("expect key coin 1000");
  assert.ok(game.log.some((l) => l.includes("is damaged")), "the page's log says so");
  await game.reload();
  await game.expect("expect key coin 1000");
  const files = await game.page.evaluate(() => FS.readdir("/data"));
  assert.ok(files.includes("settings.db.damaged-1"), `set aside and kept: ${files}`);
  assert.ok(!files.includes("settings.db.damaged-2"), `and never again: ${files}`);
  assert.deepEqual(game.errors, []);
});

// A phone held sideways: every button of the options panel takes a finger 22 CSS pixels from its
// centre, so each is at least 44 pixels tall, and the bar follows a dragging finger.
test("the options panel works by touch on a phone's screen", async (t) => {
  const game = await visit(t, { width: 844, height: 390, hasTouch: true, isMobile: true });
  await game.tap("Canvas/TopRight/OptionsButton");
  await game.expect("expect active Canvas/Options/Panel");
  const edgeTap = async (path) => {
    const at = await game.pointOf(path);
    await game.touch("touchStart", [{ x: at.x, y: at.y + 22 }]);
    await game.frames(2);
    await game.touch("touchEnd", []);
    await game.frames(2);
  };
  await edgeTap("Canvas/Options/Panel/Row1/Minus");
  await game.expect("expect key optionsMasterVolume 90");
  await edgeTap("Canvas/Options/Panel/Tab2");
  await game.expect("expect text Canvas/Options/Panel/Row3/Label \"Shadows\"");
  await edgeTap("Canvas/Options/Panel/Row3/Minus");
  await game.expect("expect key optionsShadows 0");
  await edgeTap("Canvas/Options/Panel/Tab1");
  const bar = await game.pointOf("Canvas/Options/Panel/Row3/Bar");
  await game.touch("touchStart", [{ x: bar.x, y: bar.y }]);
  await game.frames(2);
  await game.touch("touchMove", [{ x: bar.x - 40, y: bar.y }]);
  await game.frames(2);
  await game.touch("touchEnd", []);
  await game.frames(2);
  // From the bar's middle (50 %) 40 pixels left on a bar of 500 / 1440 of 390 pixels: 20 %.
  await game.expect("expect key optionsMusicVolume 20");
  await edgeTap("Canvas/Options/Panel/Back");
  await game.expect("expect inactive Canvas/Options/Panel");
  assert.deepEqual(game.errors, []);
});
