// Figures of the web build in headless chromium: start-up to the first
// picture, the time between frames, and the CPU share of the browser's
// processes at the title and in a game, firing and steering.
//
// Usage: tests/web/run.sh measure   (which serves the page and passes its URL)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const url = process.argv[2];
const ticksPerSecond = 100;   // USER_HZ

// utime + stime of a process and every process below it, in clock ticks, by
// the kind of chromium process ("browser", "renderer", "gpu-process", ...).
function treeTicks(root) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch { /* the process ended meanwhile */ }
  }
  const byKind = {};
  for (const [pid, value] of ticks) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p !== root) continue;
      let kind = "browser";
      try {
        const type = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, "utf8"));
        if (type) kind = type[1];
      } catch { /* gone */ }
      byKind[kind] = (byKind[kind] ?? 0) + value;
      break;
    }
  }
  return byKind;
}

function browserPid(userDataDir) {
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const line = fs.readFileSync(`/proc/${entry}/cmdline`, "utf8");
      if (line.includes(userDataDir) && !line.includes("--type=")) return Number(entry);
    } catch { /* gone */ }
  }
  throw new Error("no browser process found");
}

const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "quarnet-measure-"));
const context = await chromium.launchPersistentContext(userDataDir, {
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  viewport: { width: 800, height: 600 },
  args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
const page = context.pages()[0] ?? (await context.newPage());
const wait = (ms) => page.waitForTimeout(ms);
const stats = () => page.evaluate(() => ({ ...QuarnetPage.stats }));
async function hold(keys, ms) {
  for (const key of keys) await page.keyboard.down(key);
  await wait(ms);
  for (const key of [...keys].reverse()) await page.keyboard.up(key);
}

// Frames and CPU over `seconds` while `play` runs.
async function window(seconds, play) {
  const pid = browserPid(userDataDir);
  const before = await stats();
  const ticks = treeTicks(pid);
  const start = Date.now();
  await play(seconds * 1000);
  const elapsed = (Date.now() - start) / 1000;
  const later = treeTicks(pid);
  const after = await stats();
  const frames = after.frames - before.frames;
  const share = (kind) => (100 * ((later[kind] ?? 0) - (ticks[kind] ?? 0))) / ticksPerSecond / elapsed;
  const kinds = Object.keys(later).map((kind) => `${kind} ${share(kind).toFixed(1)}`).join(", ");
  return {
    frameMs: (after.lastFrameAt - before.lastFrameAt) / frames,
    cpuPercent: Object.keys(later).reduce((sum, kind) => sum + share(kind), 0),
    kinds,
  };
}

try {
  const startups = [];
  for (let run = 0; run < 5; ++run) {
    await page.goto(url);
    await page.waitForFunction(() => QuarnetPage.stats.frames > 0, null, { timeout: 30000 });
    startups.push((await stats()).firstFrameAt);
  }
  startups.sort((a, b) => a - b);
  console.log(`startup_ms ${startups[2].toFixed(0)} (median of 5, navigation to the first picture)`);

  await wait(7000);   // the intro
  await hold(["Shift"], 150);   // the sound starts
  await wait(1000);
  const title = await window(10, (ms) => wait(ms));
  console.log(`title_frame_ms ${title.frameMs.toFixed(2)}`);
  console.log(`title_cpu_percent ${title.cpuPercent.toFixed(1)} (${title.kinds})`);

  await hold(["Space"], 150);
  await wait(1500);
  for (let i = 0; i < 8; ++i) {
    await hold(["Space"], 100);
    await wait(1000);
  }
  const fight = await window(10, async (ms) => {
    for (let spent = 0; spent < ms; spent += 1000) {
      await hold(["Control", "ArrowUp"], 500);
      await hold(["Control", "ArrowDown"], 500);
    }
  });
  console.log(`fight_frame_ms ${fight.frameMs.toFixed(2)}`);
  console.log(`fight_cpu_percent ${fight.cpuPercent.toFixed(1)} (${fight.kinds})`);
} finally {
  await context.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}
