// Plays the web build in headless chromium, the way a player would: the
// intro, the title picture, a game with steering and fire, a screenshot, the
// way back to the title and the end. Run by run.sh, which serves the page.
//
// Usage: node browser-test.mjs URL DATA_DIR
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const [url, dataDir] = process.argv.slice(2);
const TITLE_KEY = 7;   // the title picture's colour key (a raw 5-6-5 value)
const STATUS_KEY = 0;
const CLOSING_KEY = 34;

// A 24-bit BMP as { width, height, rgb(x, y) }, top row first.
function readBmp(file) {
  const data = fs.readFileSync(file);
  assert.equal(data.toString("latin1", 0, 2), "BM", `${file}: not a BMP file`);
  const offset = data.readUInt32LE(10);
  const width = data.readInt32LE(18);
  const height = data.readInt32LE(22);
  assert.equal(data.readUInt16LE(28), 24, `${file}: not 24 bits per pixel`);
  const stride = (width * 3 + 3) & ~3;
  const rows = Math.abs(height);
  return {
    width, height: rows,
    rgb(x, y) {
      const at = offset + (height > 0 ? rows - 1 - y : y) * stride + x * 3;
      return [data[at + 2], data[at + 1], data[at]];
    },
  };
}

const pixelValue = ([r, g, b]) => ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
// A picture's colour after the 5-6-5 round trip, as the game shows it.
const shownAs = ([r, g, b]) => [(r >> 3) * 8, (g >> 2) * 4, (b >> 3) * 8];

// The canvas's pixels as { rgb(x, y) }.
async function grab(page) {
  const encoded = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const bytes = canvas.getContext("2d").getImageData(0, 0, 800, 600).data;
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  const bytes = Buffer.from(encoded, "base64");
  return {
    rgb(x, y) {
      const at = (y * 800 + x) * 4;
      return [bytes[at], bytes[at + 1], bytes[at + 2]];
    },
  };
}

// Share of the picture's drawn (non-key) pixels found unchanged on the canvas.
function pictureMatch(screen, file, left, top, key, region) {
  const picture = readBmp(file);
  const [x0, y0, x1, y1] = region ?? [0, 0, picture.width, picture.height];
  let total = 0;
  let same = 0;
  for (let y = y0; y < y1; y += 3) {
    for (let x = x0; x < x1; x += 3) {
      const rgb = picture.rgb(x, y);
      if (pixelValue(rgb) === key) continue;
      ++total;
      if (screen.rgb(left + x, top + y).join() === shownAs(rgb).join()) ++same;
    }
  }
  assert.ok(total > 0, `${file}: no drawn pixels in the compared region`);
  return same / total;
}

function litShare(screen, [x0, y0, x1, y1]) {
  let lit = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) if (screen.rgb(x, y).reduce((a, b) => a + b) > 60) ++lit;
  return lit / ((x1 - x0) * (y1 - y0));
}

// The mean height of the ship's light grey hull left of x = 400 (below the
// status bar), or NaN when none is seen.
function shipHeight(screen) {
  let count = 0;
  let sum = 0;
  for (let y = 110; y < 600; ++y) {
    for (let x = 0; x < 400; ++x) {
      const [r, g, b] = screen.rgb(x, y);
      if (r > 140 && g > 140 && b > 140 && Math.abs(r - b) < 40 && Math.abs(r - g) < 40) {
        ++count;
        sum += y;
      }
    }
  }
  return count > 100 ? sum / count : NaN;
}

// Pixels in the laser bolts' cyan below the status bar (the ship's canopy
// has a few of them too).
function cyanPixels(screen) {
  let count = 0;
  for (let y = 110; y < 600; ++y) {
    for (let x = 0; x < 800; ++x) {
      const [r, g, b] = screen.rgb(x, y);
      if (b > 100 && b - r > 40 && g - r > 30) ++count;
    }
  }
  return count;
}

const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "quarnet-web-"));
const context = await chromium.launchPersistentContext(userDataDir, {
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  acceptDownloads: true,
  viewport: { width: 800, height: 600 },
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
const page = context.pages()[0] ?? (await context.newPage());
const consoleErrors = [];
page.on("console", (message) => { if (message.type() === "error") consoleErrors.push(message.text()); });
page.on("pageerror", (error) => consoleErrors.push(error.message));

const wait = (ms) => page.waitForTimeout(ms);
// The game reads the keyboard once a frame: a key is held across frames.
async function hold(keys, ms = 150) {
  for (const key of keys) await page.keyboard.down(key);
  await wait(ms);
  for (const key of [...keys].reverse()) await page.keyboard.up(key);
}
const stats = () => page.evaluate(() => ({ ...QuarnetPage.stats }));
const statusText = () => page.evaluate(() => document.getElementById("status").textContent);
async function waitForTitle(within) {
  const until = Date.now() + within;
  let match = 0;
  while (Date.now() < until) {
    match = pictureMatch(await grab(page), path.join(dataDir, "bSplash.bmp"), 80, 168, TITLE_KEY);
    if (match > 0.97) return match;
    await wait(200);
  }
  return match;
}

test("the game in the browser", async (t) => {
  try {
    await page.goto(url);

    await t.test("the intro shows the emblem; the page asks for a key for the sound", async () => {
      await page.waitForFunction(() => QuarnetPage.stats.frames > 0, null, { timeout: 30000 });
      await wait(1000);
      assert.ok(litShare(await grab(page), [200, 257, 600, 343]) > 0.05, "the emblem is not shown");
      assert.match(await statusText(), /press a key/i);
      assert.equal((await stats()).audioBlocks, 0, "sound ran before a key was pressed");
    });

    await t.test("the title picture is at (80, 168)", async () => {
      const match = await waitForTitle(15000);
      assert.ok(match > 0.97, `the title picture is not at (80, 168) (${(match * 100).toFixed(1)}% match)`);
    });

    await t.test("the first key starts the sound and the mixer's samples are not silent", async () => {
      await hold(["Shift"]);
      await wait(1500);
      const { audioBlocks, audioPeak } = await stats();
      assert.ok(audioBlocks > 0, "no sound was asked for");
      assert.ok(audioPeak > 0.05, `the title music is silent (peak ${audioPeak})`);
      assert.equal(await statusText(), "");
    });

    await t.test("Space starts a game: the status bar is drawn", async () => {
      await hold(["Space"]);
      await wait(1500);
      const bar = pictureMatch(await grab(page), path.join(dataDir, "bStatus.bmp"), 0, 0, STATUS_KEY,
                               [0, 0, 200, 103]);
      assert.ok(bar > 0.9, `the status bar is not drawn (${(bar * 100).toFixed(1)}% match)`);
    });

    await t.test("Ctrl fires once the texts are read", async () => {
      const before = cyanPixels(await grab(page));
      // On the opening text steps the ship flies by itself; Space moves them
      // on (once a second at most) until Ctrl gives bolts, the first fight.
      let firing = 0;
      for (let step = 0; step < 15 && firing <= before + 100; ++step) {
        await hold(["Space"], 100);
        await page.keyboard.down("Control");
        await wait(700);
        firing = cyanPixels(await grab(page));
        await page.keyboard.up("Control");
        await wait(300);
      }
      assert.ok(firing > before + 100, `no laser bolts seen (${before} cyan pixels, then ${firing})`);
    });

    await t.test("the arrow keys move the ship", async () => {
      // The ship gathers speed and slows down again: a long hold each way. A
      // Kami-Kaze that hits it takes the controls away while the ship comes
      // back in, and the first fight ends in a text step, where the ship flies
      // by itself; so a try that sees no steering is made again, five at
      // most, after Space has moved any text step on.
      const tries = [];
      for (let attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0) await hold(["Space"], 100);
        const start = shipHeight(await grab(page));
        await hold(["ArrowDown"], 600);
        await wait(200);
        const lower = shipHeight(await grab(page));
        await hold(["ArrowUp"], 1000);
        await wait(200);
        const higher = shipHeight(await grab(page));
        if (lower - start > 20 && lower - higher > 20) return;
        tries.push(`${start.toFixed(0)} down to ${lower.toFixed(0)} up to ${higher.toFixed(0)}`);
      }
      assert.fail(`the arrow keys did not steer the ship (${tries.join("; ")})`);
    });

    await t.test("S offers the screenshot as a download", async () => {
      const offered = page.waitForEvent("download", { timeout: 5000 });
      await hold(["KeyS"], 60);
      const download = await offered;
      assert.match(download.suggestedFilename(), /Shot\.bmp$/);
      const file = path.join(userDataDir, download.suggestedFilename());
      await download.saveAs(file);
      const shot = readBmp(file);
      assert.equal(`${shot.width}x${shot.height}`, "800x600");
    });

    await t.test("E returns to the title", async () => {
      await hold(["KeyE"]);
      const match = await waitForTitle(3000);
      assert.ok(match > 0.97, `not back on the title (${(match * 100).toFixed(1)}% match)`);
    });

    await t.test("losing the focus lets go of the keys", async () => {
      // A press of S saves a screenshot, offered as a download: a key held while
      // the focus comes back must not count as a new press.
      const offered = async () => (await stats()).downloads.length;
      await page.keyboard.down("KeyS");
      await wait(200);
      await page.evaluate(() => window.dispatchEvent(new Event("blur")));
      await wait(100);
      const left = await offered();
      await wait(400);
      const away = await offered();
      await page.evaluate(() => window.dispatchEvent(new Event("focus")));
      await wait(100);
      const back = await offered();
      await wait(400);
      const later = await offered();
      await page.keyboard.up("KeyS");
      assert.equal(away, left, "screenshots were taken without the focus");
      assert.equal(later, back, "a key held while leaving still counts");
    });

    await t.test("Escape on the closing picture ends the game and the page says so", async () => {
      await hold(["Escape"]);
      await wait(600);
      const closing = pictureMatch(await grab(page), path.join(dataDir, "bSplashEnd.bmp"), 80, 100,
                                   CLOSING_KEY);
      assert.ok(closing > 0.97, `the closing picture is not at (80, 100) (${(closing * 100).toFixed(1)}% match)`);
      await wait(1000);
      await hold(["Escape"]);
      await page.waitForFunction(() => QuarnetPage.ended, null, { timeout: 5000 });
      assert.match(await statusText(), /ended/);
    });

    await t.test("no error appeared in the console or in a message box", async () => {
      assert.deepEqual(consoleErrors, []);
      assert.equal(await page.evaluate(() => document.getElementById("messages").childElementCount), 0);
    });
  } finally {
    await context.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
});
