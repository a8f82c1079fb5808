// Figures of the web build in headless chromium: start-up to the first
// picture, the time between frames, and the CPU share of the browser's
// processes (and of their threads) at the title and in a game, firing and
// steering; and in the same run the browser's floor: a page of the same size
// that puts a fixed 800 x 600 picture on its canvas 40 times a second, with
// putImageData as the game's page does, and the same with a 16-bit WebGL
// texture upload instead.
//
// The floor, the title and the fight are measured in rounds, one after the
// other (ROUNDS, default 3), since the shared machine's speed drifts by more
// than the differences looked for: each round's ratios compare figures taken
// within a minute of each other, and their medians end the report.
//
// Usage: tests/web/run.sh measure   (which serves the page and passes its URL)
//        ROUNDS=5 tests/web/run.sh measure
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const url = process.argv[2];
const ticksPerSecond = 100;   // USER_HZ

// utime + stime of a process and every process below it, in clock ticks, by
// the kind of chromium process ("browser", "renderer", "gpu-process", ...),
// and by thread ("renderer/Compositor", ...) in `threads`.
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
  const threads = {};
  for (const [pid, value] of ticks) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p !== root) continue;
      let kind = "browser";
      try {
        const type = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, "utf8"));
        if (type) kind = type[1];
      } catch { /* gone */ }
      byKind[kind] = (byKind[kind] ?? 0) + value;
      for (const [thread, threadValue] of threadTicks(pid)) {
        const name = `${kind}/${thread}`;
        threads[name] = (threads[name] ?? 0) + threadValue;
      }
      break;
    }
  }
  return { byKind, threads };
}

// utime + stime of each thread of a process by its name.
function threadTicks(pid) {
  const ticks = [];
  try {
    for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
      const stat = fs.readFileSync(`/proc/${pid}/task/${task}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      ticks.push([stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")")), Number(fields[11]) + Number(fields[12])]);
    }
  } catch { /* the process ended meanwhile */ }
  return ticks;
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

// The floor pages: the game page's canvas and style, a fixed picture of
// stripes, shown every 25 ms. QuarnetPage.stats counts the frames as the
// game's page does.
const floorPage = (draw) => `<!doctype html><html><head><style>
  html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
  canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; image-rendering: pixelated; }
</style></head><body><canvas id="screen" width="800" height="600"></canvas><script>
  const QuarnetPage = { stats: { frames: 0, lastFrameAt: 0 } };
  const canvas = document.getElementById("screen");
  const pixels = new Uint16Array(800 * 600);
  for (let i = 0; i < pixels.length; ++i) pixels[i] = ((i % 800) >> 3) * 0x0841 ^ (i / 800) & 0xF81F;
  const show = (${draw})();
  setInterval(() => {
    show();
    QuarnetPage.stats.frames++;
    QuarnetPage.stats.lastFrameAt = performance.now();
  }, 25);
</script></body></html>`;
const floors = {
  "putImageData, the whole picture": () => {
    const context = canvas.getContext("2d", { alpha: false });
    const image = new ImageData(800, 600);
    const words = new Uint32Array(image.data.buffer);
    for (let i = 0; i < pixels.length; ++i) {
      const p = pixels[i];
      words[i] = 0xFF000000 | ((p & 0x1F) << 19) | ((p >> 5 & 0x3F) << 10) | ((p >> 11) << 3);
    }
    return () => context.putImageData(image, 0, 0);
  },
  "WebGL, a 16-bit texture": () => {
    const gl = canvas.getContext("webgl", { alpha: false, antialias: false });
    const shader = (type, text) => {
      const made = gl.createShader(type);
      gl.shaderSource(made, text);
      gl.compileShader(made);
      return made;
    };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
      "attribute vec2 at; varying vec2 uv; void main() { uv = vec2(at.x + 1.0, 1.0 - at.y) / 2.0; gl_Position = vec4(at, 0, 1); }"));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      "precision mediump float; uniform sampler2D picture; varying vec2 uv; void main() { gl_FragColor = texture2D(picture, uv); }"));
    gl.linkProgram(program);
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    return () => {
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, 800, 600, 0, gl.RGB, gl.UNSIGNED_SHORT_5_6_5, pixels);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    };
  },
};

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
  const shares = (now, then) => Object.fromEntries(Object.keys(now).map((name) =>
    [name, (100 * (now[name] - (then[name] ?? 0))) / ticksPerSecond / elapsed]));
  const kindShares = shares(later.byKind, ticks.byKind);
  const threadShares = Object.entries(shares(later.threads, ticks.threads))
    .filter(([, share]) => share >= 0.3).sort((a, b) => b[1] - a[1]);
  return {
    frameMs: (after.lastFrameAt - before.lastFrameAt) / frames,
    cpuPercent: Object.values(kindShares).reduce((sum, share) => sum + share, 0),
    kinds: Object.entries(kindShares).map(([kind, share]) => `${kind} ${share.toFixed(1)}`).join(", "),
    threads: threadShares.map(([thread, share]) => `${thread} ${share.toFixed(1)}`).join(", "),
  };
}

const report = (name, figures) => {
  console.log(`${name}_frame_ms ${figures.frameMs.toFixed(2)}`);
  console.log(`${name}_cpu_percent ${figures.cpuPercent.toFixed(1)} (${figures.kinds})`);
  console.log(`${name}_threads ${figures.threads} (0.3 % of a core or more)`);
};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
const rounds = Number(process.env.ROUNDS ?? 3);

// The floor pages are served by the browser's own routing, floor-N.html.
const floorUrls = [];
for (const [index, draw] of Object.values(floors).entries()) {
  const floorUrl = new URL(`floor-${index}.html`, url).href;
  await page.route(floorUrl, (route) => route.fulfill({ contentType: "text/html", body: floorPage(draw.toString()) }));
  floorUrls.push(floorUrl);
}

// The floor page number `index`, shown for 2 s and then measured.
async function measureFloor(index) {
  await page.goto(floorUrls[index]);
  await wait(2000);
  return window(10, (ms) => wait(ms));
}

// The game from a fresh load: its title, then a fight, firing and steering.
async function measureGame() {
  await page.goto(url);
  await page.waitForFunction(() => QuarnetPage.stats.frames > 0, null, { timeout: 30000 });
  await wait(7000);   // the intro
  await hold(["Shift"], 150);   // the sound starts
  await wait(1000);
  const title = await window(10, (ms) => wait(ms));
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
  return { title, fight };
}

try {
  const floorNames = Object.keys(floors);
  // The other floors once: they are there to choose the page's call, not to compare with.
  for (let index = 1; index < floorNames.length; ++index) {
    console.log(`floor: ${floorNames[index]}`);
    report("floor", await measureFloor(index));
  }

  const startups = [];
  for (let run = 0; run < 5; ++run) {
    await page.goto(url);
    await page.waitForFunction(() => QuarnetPage.stats.frames > 0, null, { timeout: 30000 });
    startups.push((await stats()).firstFrameAt);
  }
  startups.sort((a, b) => a - b);
  console.log(`startup_ms ${startups[2].toFixed(0)} (median of 5, navigation to the first picture)`);

  const ratios = { title: [], fight: [] };
  const cpu = { floor: [], title: [], fight: [] };
  for (let round = 1; round <= rounds; ++round) {
    console.log(`round ${round} of ${rounds}; floor: ${floorNames[0]}`);
    const floor = await measureFloor(0);
    report("floor", floor);
    const game = await measureGame();
    report("title", game.title);
    report("fight", game.fight);
    cpu.floor.push(floor.cpuPercent);
    for (const phase of ["title", "fight"]) {
      cpu[phase].push(game[phase].cpuPercent);
      ratios[phase].push(game[phase].cpuPercent / floor.cpuPercent);
    }
  }
  const list = (values, digits) => values.map((value) => value.toFixed(digits)).join(", ");
  console.log(`floor_cpu_median ${median(cpu.floor).toFixed(1)} (rounds: ${list(cpu.floor, 1)})`);
  for (const phase of ["title", "fight"])
    console.log(`${phase}_cpu_median ${median(cpu[phase]).toFixed(1)} (rounds: ${list(cpu[phase], 1)}); ` +
                `against the floor ${median(ratios[phase]).toFixed(2)} x (rounds: ${list(ratios[phase], 2)})`);
} finally {
  await context.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}
