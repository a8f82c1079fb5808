// Plays the web build in headless chromium, the way a player would: the
// loading bar, the intro, the title picture at three window sizes in and out
// of full screen (sharp pixels in a window and in full screen),
// the keys the browser keeps, a game with steering and fire from the keys and
// a controller, a pause while the page is hidden, a screenshot, settings kept
// across a reload, the end and play again, recordings from and for the
// desktop's game with the same frame logs; a page without its sounds; and on
// a phone, the sound started by a tap and the on-screen controls. Run by
// run.sh, which serves the page.
//
// Usage: node browser-test.mjs URL DATA_DIR (the native build's data/)
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import { chromium } from "playwright-core";

const [url, dataDir] = process.argv.slice(2);
const nativeBuild = path.dirname(path.resolve(dataDir));
const tourScript = fileURLToPath(new URL("../wholegame/tour.keys", import.meta.url));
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
// A picture's colour after the 5-6-5 round trip, widened again by repeating
// each channel's top bits, as the game shows it.
const widen = (field, bits) => (field << (8 - bits)) | (field >> (2 * bits - 8));
const shownAs = ([r, g, b]) => [widen(r >> 3, 5), widen(g >> 2, 6), widen(b >> 3, 5)];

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

// A page screenshot (8-bit RGB or RGBA PNG) as { width, height, rgb(x, y) }.
function readPng(data) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const compressed = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString("latin1", at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, "not an 8-bit PNG");
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels && body[12] === 0, "not a plain RGB(A) PNG");
    } else if (type === "IDAT") compressed.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      const p = left + up - upLeft;
      const nearest = Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - upLeft)
        ? left : Math.abs(p - up) <= Math.abs(p - upLeft) ? up : upLeft;
      const predicted = [0, left, up, (left + up) >> 1, nearest][filter];
      pixels[y * stride + i] = (row[i] + predicted) & 0xFF;
    }
  }
  return { width, height, rgb: (x, y) => [...pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)] };
}

// The window's rectangle the picture must cover: centred, 4:3 kept, as large
// as fits, or the largest whole multiple with sharp pixels.
function expectedArea(width, height, wholeMultiple) {
  let scale = Math.min(width / 800, height / 600);
  if (wholeMultiple && scale >= 1) scale = Math.floor(scale);
  const w = Math.round(800 * scale);
  const h = Math.round(600 * scale);
  return { left: Math.floor((width - w) / 2), top: Math.floor((height - h) / 2), width: w, height: h };
}

// Checks from a screenshot of the whole page that the canvas's picture fills
// `area` unstretched (the title picture's pixels where nearest-neighbour
// scaling puts them) and that everything around it is black, but the page's
// buttons. A page that is still settling after a resize gets a few looks.
async function assertPictureAt(page, area, what) {
  let problem = null;
  for (let look = 0; look < 8; ++look) {
    problem = await pictureProblem(page, area, what);
    if (problem === null) return;
    await wait(250);
  }
  assert.fail(problem);
}

// What keeps the picture from being where `area` says, or null.
async function pictureProblem(page, area, what) {
  const shot = readPng(await page.screenshot());
  const screen = await grab(page);
  // The buttons' boxes put together, a pixel wider for their rounded edges.
  const tools = await page.evaluate(() => {
    const boxes = [...document.querySelectorAll("#tools > *")].map((button) => button.getBoundingClientRect())
      .filter((box) => box.width > 0);
    return { left: Math.min(...boxes.map((box) => box.left)) - 1, top: Math.min(...boxes.map((box) => box.top)) - 1,
             right: Math.max(...boxes.map((box) => box.right)) + 1, bottom: Math.max(...boxes.map((box) => box.bottom)) + 1 };
  });
  let lit = 0;
  for (let y = 0; y < shot.height; y += 2) {
    for (let x = 0; x < shot.width; x += 2) {
      const inside = x >= area.left - 1 && x <= area.left + area.width && y >= area.top - 1 && y <= area.top + area.height;
      const onTools = x >= tools.left && x <= tools.right && y >= tools.top && y <= tools.bottom;
      if (!inside && !onTools && shot.rgb(x, y).some((channel) => channel > 16)) ++lit;
    }
  }
  if (lit > 0) return `${what}: ${lit} lit pixels outside the picture's place ${JSON.stringify(area)}`;
  let same = 0;
  let total = 0;
  for (let y = 180; y < 420; y += 7) {
    for (let x = 100; x < 700; x += 7) {
      const sx = Math.floor(area.left + ((x + 0.5) * area.width) / 800);
      const sy = Math.floor(area.top + ((y + 0.5) * area.height) / 600);
      ++total;
      const shown = shot.rgb(sx, sy);
      if (shown.every((channel, i) => Math.abs(channel - screen.rgb(x, y)[i]) <= 24)) ++same;
    }
  }
  if (same / total > 0.9) return null;
  return `${what}: the picture is not in ${JSON.stringify(area)} unstretched ` +
         `(${((same / total) * 100).toFixed(1)}% of its samples where they belong)`;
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

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "quarnet-web-"));
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
const context = await browser.newContext({ viewport: { width: 800, height: 600 }, acceptDownloads: true });
const page = await context.newPage();
// The frames the running game has logged (a line each), for the key holds.
await page.addInitScript(() => {
  window.framesLogged = () => {
    try {
      return QuarnetPage.module.FS.readFile(QuarnetPage.frameLogPath, { encoding: "utf8" }).split("\n").length;
    } catch {
      return 0;
    }
  };
});
// What the loading bar said, and how wide its filled part was, at each change.
await page.addInitScript(() => {
  window.progressSeen = [];
  new MutationObserver(() => {
    const label = document.querySelector("#progress .label")?.textContent;
    const done = document.querySelector("#progress .done")?.style.width;
    const last = window.progressSeen.at(-1);
    // Until the page draws it first, the bar is the markup's.
    if (done && (last?.label !== label || last?.done !== done)) window.progressSeen.push({ label, done });
  }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
});
const consoleErrors = [];
const gameNotes = [];   // the game's standard error
page.on("console", (message) => {
  if (message.type() === "error") consoleErrors.push(message.text());
  if (message.type() === "warning") gameNotes.push(message.text());
});
page.on("pageerror", (error) => consoleErrors.push(error.message));

const wait = (ms, on = page) => on.waitForTimeout(ms);
// The game reads the keyboard once a frame: a key is held across frames. On a
// loaded machine a frame can take longer than the hold, so the keys stay down
// until the game has logged two more frames (a game that logs none, as one
// standing still in a hidden page, lets them go after a while).
async function hold(keys, ms = 150) {
  for (const key of keys) await page.keyboard.down(key);
  const loggedAtDown = await page.evaluate(() => window.framesLogged());
  await wait(ms);
  await page.waitForFunction((from) => window.framesLogged() >= from + 2, loggedAtDown, { timeout: 3000 })
    .catch(() => {});
  for (const key of [...keys].reverse()) await page.keyboard.up(key);
}
const stats = (on = page) => on.evaluate(() => ({ ...QuarnetPage.stats }));
const statusText = () => page.evaluate(() => document.getElementById("status").textContent);
const messageTexts = () => page.evaluate(() => [...document.querySelectorAll("#messages .message")].map((box) => box.textContent));
async function waitForTitle(within, on = page) {
  const until = Date.now() + within;
  let match = 0;
  while (Date.now() < until) {
    match = pictureMatch(await grab(on), path.join(dataDir, "bSplash.bmp"), 80, 168, TITLE_KEY);
    if (match > 0.97) return match;
    await wait(200, on);
  }
  return match;
}
async function assertTitle(within, on = page) {
  const match = await waitForTitle(within, on);
  assert.ok(match > 0.97, `the title picture is not at (80, 168) (${(match * 100).toFixed(1)}% match)`);
}
const canvasDigest = async (on = page) => {
  const screen = await grab(on);
  let sum = 0;
  for (let y = 0; y < 600; y += 2) for (let x = 0; x < 800; x += 2) sum = (sum * 31 + screen.rgb(x, y).join("").length + screen.rgb(x, y)[0]) % 1000000007;
  return sum;
};

// Whether `down` and then `up` (each holding a control for the time given)
// move the ship down and up. A Kami-Kaze that hits it takes the controls
// away while the ship comes back in, and a fight ends in a text step, where
// the ship flies by itself; so a try that sees no steering is made again,
// eight at most, after `next` has moved any text step on (the Schrauber's
// introduction is five text steps in a row).
async function assertSteers(on, { down, up, next }, what) {
  const tries = [];
  for (let attempt = 0; attempt < 8; ++attempt) {
    if (attempt > 0) await next();
    const start = shipHeight(await grab(on));
    await down(600);
    await wait(200, on);
    const lower = shipHeight(await grab(on));
    await up(1000);
    await wait(200, on);
    const higher = shipHeight(await grab(on));
    if (lower - start > 20 && lower - higher > 20) return;
    tries.push(`${start.toFixed(0)} down to ${lower.toFixed(0)} up to ${higher.toFixed(0)}`);
  }
  assert.fail(`${what} did not steer the ship (${tries.join("; ")})`);
}

// On the opening text steps the ship flies by itself; `next` moves them on
// (once a second at most) until `fire` gives bolts, the first fight.
async function assertFiresAfterTexts(on, { next, fire }) {
  const before = cyanPixels(await grab(on));
  let firing = 0;
  for (let step = 0; step < 15 && firing <= before + 100; ++step) {
    await next();
    firing = await fire(async () => cyanPixels(await grab(on)));
    await wait(300, on);
  }
  assert.ok(firing > before + 100, `no laser bolts seen (${before} cyan pixels, then ${firing})`);
}

// A recording of the desktop's game and its frame log: the runner plays a
// short scripted game.
// The runner plays in a folder of its own, which its screenshots go to.
function desktopFolder(name) {
  const folder = path.join(scratch, `desktop-${name}`);
  fs.mkdirSync(folder);
  for (const content of ["data", "demolevel.qnl"]) fs.symlinkSync(path.join(nativeBuild, content), path.join(folder, content));
  return folder;
}

function desktopRecording(name, frames) {
  const folder = desktopFolder(name);
  const recording = path.join(scratch, name);
  const log = path.join(scratch, `${name}.log`);
  execFileSync(path.join(nativeBuild, "simrunner"),
               ["--script", tourScript, "--frames", String(frames), "--record", recording, "--log", log],
               { cwd: folder, stdio: "pipe" });
  return { recording, log };
}

const digest = (text) => createHash("sha256").update(text).digest("hex");
const firstDifference = (a, b) => {
  const [left, right] = [a.split("\n"), b.split("\n")];
  const at = left.findIndex((line, i) => line !== right[i]);
  return at < 0 ? left.length + 1 : `${at + 1}: ${left[at]} | ${right[at]}`;
};

// Waits for the closing picture, then leaves it with Escape after its second.
async function leaveClosingPicture(within) {
  const until = Date.now() + within;
  let closing = 0;
  while (Date.now() < until && closing <= 0.97) {
    await wait(300);
    closing = pictureMatch(await grab(page), path.join(dataDir, "bSplashEnd.bmp"), 80, 100, CLOSING_KEY);
  }
  assert.ok(closing > 0.97, `the closing picture is not at (80, 100) (${(closing * 100).toFixed(1)}% match)`);
  await wait(1100);
  await hold(["Escape"]);
}

test("the game in the browser", async (t) => {
  try {
    await page.goto(url);

    await t.test("the intro shows the emblem; the page asks for a key for the sound", async () => {
      await page.waitForFunction(() => QuarnetPage.stats.frames > 0, null, { timeout: 30000 });
      await wait(1000);
      assert.ok(litShare(await grab(page), [200, 257, 600, 343]) > 0.05, "the emblem is not shown");
      assert.match(await statusText(), /press a key, click or tap/i);
      assert.equal((await stats()).audioBlocks, 0, "sound ran before a key was pressed");
      assert.equal(await page.title(), "Quarnet Demo");
      assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
      assert.equal(await page.isVisible("#stick"), false, "touch controls shown without a touch screen");
    });

    await t.test("the loading bar counts the bytes and then the sounds' decoding up to 100 %", async () => {
      const seen = await page.evaluate(() => window.progressSeen);
      const steps = seen.map(({ label, done }) => {
        const match = /^(Loading|Decoding the sounds)\.\.\. (\d+)%$/.exec(label);
        assert.ok(match, `the loading bar says ${JSON.stringify(label)}`);
        assert.equal(done, `${match[2]}%`, `the bar is filled ${done} where it says ${label}`);
        return { phase: match[1], percent: Number(match[2]) };
      });
      const decoding = steps.filter((step) => step.phase === "Decoding the sounds");
      assert.ok(steps.length > 0 && steps[0].phase === "Loading", `the bar began with ${JSON.stringify(seen[0])}`);
      assert.ok(decoding.length > 0, "the bar never counted the sounds' decoding");
      assert.ok(steps.slice(steps.indexOf(decoding[0])).every((step) => step.phase === "Decoding the sounds"),
                "the bar went back to loading after the decoding began");
      assert.ok(decoding.every((step, i) => i === 0 || step.percent >= decoding[i - 1].percent),
                `the decoding went back: ${decoding.map((step) => step.percent).join(", ")}`);
      assert.equal(decoding.at(-1).percent, 100);
      assert.equal(await page.isVisible("#progress"), false, "the loading bar stays over the game");
    });

    await t.test("the title picture is at (80, 168)", async () => assertTitle(15000));

    await t.test("the first key starts the sound and the mixer's samples are not silent", async () => {
      await hold(["Shift"]);
      await wait(1500);
      const { audioBlocks, audioPeak } = await stats();
      assert.ok(audioBlocks > 0, "no sound was asked for");
      assert.ok(audioPeak > 0.05, `the title music is silent (peak ${audioPeak})`);
      assert.equal(await statusText(), "");
    });

    await t.test("the picture keeps 4:3 with black bars at every size, in and out of full screen", async () => {
      try {
        for (const [width, height] of [[800, 600], [1280, 720], [390, 844]]) {
          await page.setViewportSize({ width, height });
          await assertPictureAt(page, expectedArea(width, height, false), `${width} x ${height}`);
          await page.click("#fullscreen");
          await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 3000 });
          const screen = await page.evaluate(() => [innerWidth, innerHeight]);
          await assertPictureAt(page, expectedArea(...screen, false), `full screen at ${screen.join(" x ")}`);
          await page.keyboard.press("Alt+Enter");
          await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 3000 });
        }
        await page.setViewportSize({ width: 1280, height: 720 });
        await page.click("#sharp");
        await assertPictureAt(page, expectedArea(1280, 720, true), "sharp pixels at 1280 x 720");
        await page.click("#fullscreen");
        await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 3000 });
        const screen = await page.evaluate(() => [innerWidth, innerHeight]);
        await assertPictureAt(page, expectedArea(...screen, true), `sharp pixels in full screen at ${screen.join(" x ")}`);
      } finally {
        await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
        await page.setViewportSize({ width: 800, height: 600 });
      }
    });

    await t.test("the game takes its own keys; other combinations with Ctrl or Alt are the browser's", async () => {
      await page.evaluate(() => {
        window.keysSeen = [];
        window.addEventListener("keydown", (event) => window.keysSeen.push([event.code, event.ctrlKey, event.altKey, event.defaultPrevented]));
      });
      const taken = ["ArrowUp", "ArrowLeft", "Control", "Control+ArrowDown", "Minus"];
      const passed = ["Control+KeyL", "Control+KeyF", "Control+Minus", "Control+Equal", "Control+Digit0", "Alt+KeyF",
                      "Tab", "F11"];
      for (const key of [...taken, ...passed]) await page.keyboard.press(key);
      const seen = await page.evaluate(() => window.keysSeen);
      // The last keydown of each press is its main key.
      const prevented = [];
      let at = 0;
      for (const key of [...taken, ...passed]) {
        at += key.split("+").length;
        prevented.push(seen[at - 1][3]);
      }
      assert.deepEqual(prevented, [...taken.map(() => true), ...passed.map(() => false)],
                       `${[...taken, ...passed].join(", ")}: kept from the browser or not`);
    });

    await t.test("settings and best games are kept across a reload, and Ctrl+R reaches the browser", async () => {
      // Sharp pixels are on, the page's sound is switched off, and Minus lowers
      // the volume a step. The game saves its settings file when the volume
      // changes, and its best games after a game that enters them (here put
      // where the game keeps them); the page copies each within a second.
      const bestGames = "# Quarnet Demo's best games\n2520\tTester\t19.12.2026\tFinale\n";
      await page.evaluate((text) => {
        QuarnetPage.module.FS.mkdirTree(QuarnetPage.scoresPath.replace(/\/[^/]*$/, ""));
        QuarnetPage.module.FS.writeFile(QuarnetPage.scoresPath, text);
      }, bestGames);
      await page.click("#mute");
      await hold(["Minus"]);
      await wait(1500);
      // The volume is what the game saved (the taken-keys check's Minus may have
      // lowered it a step already).
      const volumeLine = () => page.evaluate(() => {
        try {
          return QuarnetPage.module.FS.readFile(QuarnetPage.settingsPath, { encoding: "utf8" })
            .match(/^volume = \d+$/m)?.[0] ?? null;
        } catch {
          return null;
        }
      });
      const saved = await volumeLine();
      assert.ok(saved !== null && saved !== "volume = 100", `Minus lowered no volume: ${saved}`);
      // Headless chromium has no reload shortcut of its own: the key must
      // pass the page untouched, and the test reloads as the browser would.
      // The listener is in place before the key goes, and a key that never
      // arrives fails the check instead of holding the run.
      await page.evaluate(() => {
        window.reloadKeySeen = new Promise((resolve) => {
          window.addEventListener("keydown", (event) => { if (event.code === "KeyR") resolve(!event.defaultPrevented); });
        });
      });
      await page.keyboard.press("Control+KeyR");
      const reloadKey = await page.evaluate(() => Promise.race([
        window.reloadKeySeen, new Promise((resolve) => setTimeout(() => resolve("no keydown within 5 s"), 5000))]));
      assert.equal(reloadKey, true, "Ctrl+R was kept from the browser");
      await page.reload();
      await page.waitForFunction(() => QuarnetPage.stats.frames > 0, null, { timeout: 30000 });
      assert.equal(await page.getAttribute("#sharp", "aria-pressed"), "true", "sharp pixels were forgotten");
      assert.equal(await page.getAttribute("#mute", "aria-pressed"), "true", "mute was forgotten");
      assert.equal(await volumeLine(), saved, "the volume was forgotten");
      const scores = await page.evaluate(() => QuarnetPage.module.FS.readFile(QuarnetPage.scoresPath, { encoding: "utf8" }));
      assert.equal(scores, bestGames, "the best games were forgotten");
      await page.click("#sharp");
      assert.equal(await page.getAttribute("#sharp", "aria-pressed"), "false");
      await assertTitle(15000);
      await hold(["Shift"]);
      const gain = () => page.evaluate(() => QuarnetPage.audio?.volume.gain.value);
      await page.waitForFunction(() => QuarnetPage.audio !== null, null, { timeout: 3000 });
      assert.equal(await gain(), 0, "the muted page plays its sound");
      await page.click("#mute");
      assert.equal(await gain(), 1, "the page's sound stays off");
    });

    await t.test("Space starts a game: the status bar is drawn", async () => {
      await hold(["Space"]);
      await wait(1500);
      const bar = pictureMatch(await grab(page), path.join(dataDir, "bStatus.bmp"), 0, 0, STATUS_KEY,
                               [0, 0, 200, 103]);
      assert.ok(bar > 0.9, `the status bar is not drawn (${(bar * 100).toFixed(1)}% match)`);
    });

    await t.test("Ctrl fires once the texts are read", async () => {
      await assertFiresAfterTexts(page, {
        next: () => hold(["Space"], 100),
        fire: async (look) => {
          await page.keyboard.down("Control");
          await wait(700);
          const seen = await look();
          await page.keyboard.up("Control");
          return seen;
        },
      });
    });

    await t.test("the arrow keys move the ship", async () => {
      await assertSteers(page, {
        down: (ms) => hold(["ArrowDown"], ms),
        up: (ms) => hold(["ArrowUp"], ms),
        next: () => hold(["Space"], 100),
      }, "the arrow keys");
    });

    await t.test("a game controller's stick moves the ship", async () => {
      // The page reads controllers only from a gamepadconnected event on, and
      // stops once none is left: the reads are counted.
      await page.evaluate(() => {
        const button = () => ({ pressed: false, touched: false, value: 0 });
        window.testPad = { connected: true, mapping: "standard", axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, button) };
        window.padReads = 0;
        navigator.getGamepads = () => { window.padReads++; return [window.testPad]; };
      });
      const padReads = () => page.evaluate(() => window.padReads);
      await wait(300);
      assert.equal(await padReads(), 0, "controllers were read before one came");
      await page.evaluate(() => window.dispatchEvent(new Event("gamepadconnected")));
      const stick = (y) => async (ms) => {
        await page.evaluate((value) => { window.testPad.axes[1] = value; }, y);
        await wait(ms);
        await page.evaluate(() => { window.testPad.axes[1] = 0; });
      };
      const start = async () => {
        await page.evaluate(() => { window.testPad.buttons[9].pressed = true; });
        await wait(100);
        await page.evaluate(() => { window.testPad.buttons[9].pressed = false; });
      };
      // Within the dead zone the stick steers nothing.
      const resting = shipHeight(await grab(page));
      await stick(0.2)(600);
      const after = shipHeight(await grab(page));
      await assertSteers(page, { down: stick(1), up: stick(-1), next: start }, "the controller's stick");
      assert.ok(Math.abs(after - resting) < 60 || Number.isNaN(resting), `a stick in its dead zone steered (${resting} to ${after})`);
      await page.evaluate(() => { navigator.getGamepads = () => { window.padReads++; return []; }; });
      await wait(300);
      const readsWhenGone = await padReads();
      await wait(300);
      assert.equal(await padReads(), readsWhenGone, "controllers are still read after the last one went");
    });

    await t.test("the game stands still while the page is hidden and goes on when it is back", async () => {
      const setHidden = (hidden) => page.evaluate((value) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => value });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (value ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
      await setHidden(true);
      await wait(300);
      const hiddenAt = await canvasDigest();
      await wait(700);
      const stillHidden = await canvasDigest();
      await setHidden(false);
      await wait(500);
      const back = await canvasDigest();
      assert.equal(stillHidden, hiddenAt, "the game went on while the page was hidden");
      assert.notEqual(back, stillHidden, "the game did not go on when the page was back");
    });

    await t.test("S offers the screenshot as a download, one a press however long it is held", async () => {
      const before = (await stats()).downloads.length;
      const offered = page.waitForEvent("download", { timeout: 5000 });
      await hold(["KeyS"], 400);
      const download = await offered;
      assert.match(download.suggestedFilename(), /Shot\.bmp$/);
      const file = path.join(scratch, download.suggestedFilename());
      await download.saveAs(file);
      const shot = readBmp(file);
      assert.equal(`${shot.width}x${shot.height}`, "800x600");
      await wait(200);
      await hold(["KeyS"], 400);
      await wait(200);
      const names = (await stats()).downloads.slice(before);
      assert.equal(names.length, 2, `two presses offered ${names.join(", ")}`);
    });

    await t.test("E returns to the title", async () => {
      await hold(["KeyE"]);
      await assertTitle(3000);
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
      await wait(500);
      const later = await offered();
      await page.keyboard.up("KeyS");
      assert.equal(away, left, "screenshots were taken without the focus");
      assert.equal(later, away, "a key held while leaving still counts");
    });

    await t.test("Escape on the closing picture ends the game and the page offers to play again", async () => {
      await hold(["Escape"]);
      await leaveClosingPicture(3000);
      await page.waitForFunction(() => QuarnetPage.ended, null, { timeout: 5000 });
      assert.ok(await page.isVisible("#play-again"), "no play again offered");
    });

    await t.test("the game's recording replays on the desktop with the same frames", async () => {
      const offered = page.waitForEvent("download", { timeout: 5000 });
      await page.click("#save-recording");
      const download = await offered;
      assert.match(download.suggestedFilename(), /\.qnr$/);
      const file = path.join(scratch, download.suggestedFilename());
      await download.saveAs(file);
      const log = path.join(scratch, "browser-game.log");
      const run = spawnSync(path.join(nativeBuild, "simrunner"), ["--replay", file, "--log", log],
                            { cwd: desktopFolder("browser-game"), encoding: "utf8" });
      assert.equal(run.status, 0, `the runner refused the browser's recording: ${run.stderr}`);
      assert.doesNotMatch(run.stderr, /goes another way/);
      const played = await page.evaluate(() => QuarnetPage.frameLog);
      const replayed = fs.readFileSync(log, "utf8");
      assert.ok(replayed.split("\n").length > 500, "the recording holds hardly a game");
      assert.equal(digest(replayed), digest(played ?? ""),
                   `the desktop's frame log differs from the page's from line ${firstDifference(replayed, played ?? "")}`);
    });

    await t.test("play again starts the game anew without a reload", async () => {
      const before = await stats();
      await page.click("#play-again");
      await page.waitForFunction((frames) => QuarnetPage.stats.frames > frames + 40, before.frames, { timeout: 30000 });
      assert.equal(await page.isVisible("#play-again"), false);
      await assertTitle(15000);
      assert.equal((await stats()).games, before.games + 1);
    });

    await t.test("a desktop recording replays in the page with the same frames", async () => {
      const { recording, log } = desktopRecording("desktop.qnr", 400);
      gameNotes.length = 0;
      await page.setInputFiles("#replay-file", recording);
      // The replay ends as the game does, on the closing picture, until Escape.
      await leaveClosingPicture(40000);
      await page.waitForFunction(() => QuarnetPage.ended && QuarnetPage.stats.games > 2, null, { timeout: 5000 });
      assert.deepEqual(gameNotes.filter((note) => /goes another way/.test(note)), []);
      assert.deepEqual(await messageTexts(), []);
      const replayed = await page.evaluate(() => QuarnetPage.frameLog);
      const desktop = fs.readFileSync(log, "utf8");
      assert.ok(desktop.split("\n").length > 400, "the desktop's frame log is short");
      assert.equal(digest(replayed ?? ""), digest(desktop),
                   `the page's frame log differs from the desktop's from line ${firstDifference(replayed ?? "", desktop)}`);
    });

    await t.test("a recording that cannot be played is refused with its name and the reason", async () => {
      const whole = fs.readFileSync(desktopRecording("whole.qnr", 100).recording);
      // A recording cut short plays its whole frames; one bit flipped is damage.
      const damaged = Buffer.from(whole);
      damaged[damaged.length >> 1] ^= 0x01;
      const cases = [
        ["damaged.qnr", damaged, /damaged\.qnr.*is damaged/s],
        ["picture.qnr", fs.readFileSync(path.join(dataDir, "bSplash.bmp")), /picture\.qnr.*not a recording of this game/s],
      ];
      for (const [name, bytes, reason] of cases) {
        fs.writeFileSync(path.join(scratch, name), bytes);
        await page.setInputFiles("#replay-file", path.join(scratch, name));
        await page.waitForFunction(() => document.querySelectorAll("#messages .message").length > 0, null, { timeout: 10000 });
        const texts = await messageTexts();
        assert.equal(texts.length, 1, texts.join(" | "));
        assert.match(texts[0], reason);
        await page.click("#messages button");
        await page.waitForFunction(() => QuarnetPage.ended, null, { timeout: 5000 });
      }
    });

    await t.test("no error appeared in the console or in a message box", async () => {
      assert.deepEqual(consoleErrors, []);
      assert.equal(await page.evaluate(() => document.getElementById("messages").childElementCount), 0);
    });
  } finally {
    await context.close();
  }
});

test("a page served without its sounds/ folder says so once", async () => {
  const bare = await browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    await bare.route(/\/sounds\//, (route) => route.fulfill({ status: 404, body: "" }));
    const page = await bare.newPage();
    await page.goto(url);
    await page.waitForFunction(() => document.querySelectorAll("#messages .message").length > 0, null, { timeout: 15000 });
    await wait(1000, page);
    const texts = await page.evaluate(() => [...document.querySelectorAll("#messages .message")].map((box) => box.textContent));
    assert.equal(texts.length, 1, texts.join(" | "));
    assert.match(texts[0], /sounds\//);
  } finally {
    await bare.close();
  }
});

test("the game on a phone", async (t) => {
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const page = await phone.newPage();
  const touch = await phone.newCDPSession(page);
  // Where an element's middle is, moved by (dx, dy).
  const spot = async (selector, dx = 0, dy = 0) => {
    const box = await page.locator(selector).boundingBox();
    return { x: box.x + box.width / 2 + dx, y: box.y + box.height / 2 + dy };
  };
  // Fingers down on `spots` (numbered by their order) for `ms`, then lifted.
  const touchFor = async (spots, ms) => {
    const touchPoints = spots.map((at, id) => ({ ...at, id }));
    await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints });
    for (let spent = 0; spent < ms; spent += 100) {
      await wait(100, page);
      await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints });
    }
    await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  try {
    await page.goto(url);
    await page.waitForFunction(() => QuarnetPage.stats.frames > 0, null, { timeout: 30000 });

    await t.test("a tap starts the sound; the touch controls are shown", async () => {
      assert.ok(await page.isVisible("#stick") && await page.isVisible("#fire"), "no touch controls");
      await assertTitle(15000, page);
      assert.equal((await stats(page)).audioBlocks, 0);
      await page.touchscreen.tap(195, 420);
      await wait(1500, page);
      assert.ok((await stats(page)).audioBlocks > 0, "a tap did not start the sound");
    });

    const space = async () => touchFor([await spot("[data-key='57']")], 150);
    await t.test("Space and Fire on the screen start a game and fire", async () => {
      await space();
      await wait(1500, page);
      await assertFiresAfterTexts(page, {
        next: space,
        fire: async (look) => {
          let seen = 0;
          const fingers = touchFor([await spot("#fire")], 700);
          await wait(600, page);
          seen = await look();
          await fingers;
          return seen;
        },
      });
    });

    await t.test("the stick steers while Fire is held", async () => {
      let firing = 0;
      const steerAndFire = (dy) => async (ms) => {
        const fingers = touchFor([await spot("#stick", 0, dy), await spot("#fire")], ms);
        await wait(ms - 100, page);
        firing = Math.max(firing, cyanPixels(await grab(page)));
        await fingers;
      };
      await assertSteers(page, { down: steerAndFire(60), up: steerAndFire(-60), next: space }, "the stick");
      assert.ok(firing > 300, `no bolts while steering (${firing} cyan pixels)`);
    });
  } finally {
    await phone.close();
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
