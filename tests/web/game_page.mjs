// The browser game in headless Chromium, driven as a phone's player would: real touches on the
// canvas, with the game's console (dv_console) only to find where to touch and to check state.
import puppeteer from "puppeteer-core";

const kViewport = { width: 1280, height: 720, hasTouch: true, isMobile: false };
// A phone held sideways: 844 x 390 CSS pixels, two device pixels to each.
export const kPhone = { width: 844, height: 390, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

export async function launchChromium() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
  });
}

export class GamePage {
  static async open(context, url, viewport = kViewport) {
    const page = await context.newPage();
    await page.setViewport(viewport);
    const game = new GamePage(page, await page.createCDPSession());
    page.on("pageerror", (e) => game.errors.push(String(e)));
    page.on("console", (m) => game.log.push(m.text()));
    await game.load(() => page.goto(url));
    return game;
  }

  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.errors = [];
    this.log = [];
  }

  // Until the first scene has settled; `readyAfter` is the page's time to its first frame.
  async load(navigate) {
    await navigate();
    await this.page.waitForFunction(() => window.dvScene || window.dvFailure, { timeout: 120000 });
    const failure = await this.page.evaluate(() => window.dvFailure);
    if (failure) throw new Error(`the game did not start: ${failure}`);
    this.readyAfter = await this.page.evaluate(() => window.dvFirstFrameAt);
    await this.frames(10);
  }

  reload() { return this.load(() => this.page.reload()); }

  // One console line: {status: "ok" | "failed" | "error", text}.
  async console(line) {
    const answer = await this.page.evaluate(
      (l) => Module.ccall("dv_console", "string", ["string"], [l]), line);
    const [status, ...rest] = answer.split("\n");
    return { status, text: rest.join("\n").trim() };
  }

  async expect(line) {
    const r = await this.console(line);
    if (r.status !== "ok") throw new Error(`${line}: ${r.status} ${r.text}`);
    return r.text;
  }

  frames(n) {
    return this.page.evaluate((count) => new Promise((done) => {
      let left = count;
      const step = () => (--left <= 0 ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n);
  }

  async waitForScene(name) {
    await this.page.waitForFunction((n) => window.dvScene === n, { timeout: 60000 }, name);
    await this.frames(2);
  }

  // The page point (CSS pixels) of the UI element at `path`, from the game's drawable pixels,
  // once it has come to rest (panels slide in).
  async pointOf(path) {
    let at = await this.expect(`where ${path}`), before;
    do {
      before = at;
      await this.frames(2);
      at = await this.expect(`where ${path}`);
    } while (at !== before);
    const [x, y] = at.split(" ").map(Number);
    return this.page.evaluate((px, py) => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      return { x: r.left + px * r.width / c.width, y: r.top + py * r.height / c.height };
    }, x, y);
  }

  // The element's rectangle in CSS pixels of the page: {x, y, width, height}.
  async rectOf(path) {
    const [, , x, y, w, h] = (await this.expect(`where ${path}`)).split(" ").map(Number);
    return this.page.evaluate((px, py, pw, ph) => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      const sx = r.width / c.width, sy = r.height / c.height;
      return { x: r.left + px * sx, y: r.top + py * sy, width: pw * sx, height: ph * sy };
    }, x, y, w, h);
  }

  // Touches: `points` are every finger on the glass after the change, as the browser reports.
  touch(type, points) {
    return this.cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
  }

  async tap(path) {
    const at = await this.pointOf(path);
    await this.touch("touchStart", [at]);
    await this.frames(2);
    await this.touch("touchEnd", []);
    await this.frames(2);
  }

  // The canvas's pixels as the screen shows them, [r, g, b] at (x, y) in CSS pixels.
  async pixels(points) {
    const png = await this.page.screenshot({ encoding: "base64" });
    return this.page.evaluate(async (data, at) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const c = new OffscreenCanvas(image.width, image.height), g = c.getContext("2d");
      g.drawImage(image, 0, 0);
      return at.map(([x, y]) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3)));
    }, png, points);
  }

  // Frames the page drew in `seconds`, per second.
  frameRate(seconds) {
    return this.page.evaluate((s) => new Promise((done) => {
      let count = 0;
      const start = performance.now();
      const step = (now) => (now - start < s * 1000 ? (++count, requestAnimationFrame(step))
                                                   : done(count / ((now - start) / 1000)));
      requestAnimationFrame(step);
    }), seconds);
  }
}
