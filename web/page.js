// The page around the game: the canvas it draws into and where it sits in
// the window, the sound graph its mixer fills, message boxes over the canvas,
// downloads, the loading bar, touch controls and game controllers, the page's
// own settings, play again, and recordings.
"use strict";

const QuarnetPage = {
  module: null,   // the game while it runs
  canvas: null,
  context: null,
  image: null,    // the canvas's pixels in the game's memory
  audio: null,
  controllerConnected: false,   // since the last gamepadconnected, until none is found
  ended: false,
  sounds: null,   // a promise of the decoded .qnw files, name to bytes, for every game of the visit
  downloads: new Map(),   // what the page fetches: name to { loaded, total }
  decoded: 0,
  soundCount: 0,
  // The page's own settings: sharp pixels, and its sound switched off (the
  // game's M mutes for one visit, as on the desktop).
  settings: { integerScaling: false, muted: false },
  // Figures read by the browser test and the measurements.
  stats: { firstFrameAt: 0, lastFrameAt: 0, frames: 0, audioBlocks: 0, audioPeak: 0, downloads: [],
           games: 0 },

  // Where the game's settings file lives in its file system; the page keeps
  // a copy in the browser's local storage from one visit to the next.
  recordingPath: "/QuarnetDemo.qnr",
  recording: null,   // the last game's recording, { name, bytes }
  // Every game writes its frame log, a line a frame; the page keeps the last
  // one's text (the browser test compares it with the desktop's).
  frameLogPath: "/frames.log",
  frameLog: null,
  settingsFolder: "/config",
  settingsPath: "/config/quarnet-demo/settings.conf",
  // The best games, kept the same way.
  dataFolder: "/share",
  scoresPath: "/share/quarnet-demo/scores",
  storageKeys: { gameSettings: "quarnet-demo/settings.conf", scores: "quarnet-demo/scores",
                 page: "quarnet-demo/page" },
  keptTexts: {},   // the text last kept of each of the game's files, by storage key

  start() {
    this.canvas = document.getElementById("screen");
    this.context = this.canvas.getContext("2d", { alpha: false });
    this.readPageSettings();
    this.wireControls();
    this.sounds = this.loadSounds();
    this.play();
  },

  // A game of the player's, written down as a recording the page can save.
  play() {
    this.replay = null;
    this.run(["--record", this.recordingPath]);
  },

  // Starts a game: a new instance of the module, which ends when the player
  // leaves (Escape on the closing picture) or a replay is over.
  run(args) {
    this.ended = false;
    this.stats.games++;
    document.getElementById("ended").style.display = "none";
    this.setStatus("");
    this.showProgress(true);
    const module = {
      canvas: this.canvas,
      page: this,
      arguments: [...args, "--log", this.frameLogPath],
      print: (text) => console.log(text),
      // Standard error carries the game's notes as well as its errors; the
      // errors a player must see come as message boxes over the canvas. A
      // start refused (a recording that cannot be played) says why here.
      printErr: (text) => { console.warn(text); this.lastError = text; },
      setStatus: (text) => this.noteDataStatus(text),
      instantiateWasm: (imports, done) => this.instantiate(imports, done),
      onRuntimeInitialized: () => {
        this.showProgress(false);
        this.layout();
        if (this.audio === null) this.setStatus("Press a key, click or tap to start the sound.");
      },
      onExit: (status) => this.gameEnded(module, status, args.includes("--replay")),
      preRun: [() => this.prepareFiles(module)],
    };
    this.lastError = "";
    QuarnetDemo(module).then((instance) => { this.module = instance; });
    this.module = module;
  },

  // The module's files: the decoded sounds, the settings kept from the last
  // visit, and a recording to play back.
  prepareFiles(module) {
    module.addRunDependency("sounds");
    module.ENV.XDG_CONFIG_HOME = this.settingsFolder;
    module.ENV.XDG_DATA_HOME = this.dataFolder;
    for (const [key, path] of this.gameFiles()) {
      const kept = this.storage(() => localStorage.getItem(key));
      if (!kept) continue;
      module.FS.mkdirTree(path.replace(/\/[^/]*$/, ""));
      module.FS.writeFile(path, kept);
      this.keptTexts[key] = kept;
    }
    if (this.replay) module.FS.writeFile(`/${this.replay.name}`, this.replay.bytes);
    this.sounds.then((waves) => {
      if (waves === null) return;   // the game cannot start; the page has said why
      module.FS.mkdirTree("/data");
      for (const [name, bytes] of waves) module.FS.writeFile(`/data/${name}.qnw`, bytes);
      module.removeRunDependency("sounds");
    });
  },

  // The module's code, fetched with its bytes counted for the loading bar.
  instantiate(imports, done) {
    fetch("QuarnetDemo.wasm")
      .then((response) => WebAssembly.instantiateStreaming(this.counted("QuarnetDemo.wasm", response), imports))
      .then((result) => done(result.instance, result.module))
      .catch((error) => this.showMessage("Quarnet Demo", `QuarnetDemo.wasm could not be loaded: ${error.message}`));
    return {};
  },

  // The preloaded package reports its progress as a status line.
  noteDataStatus(text) {
    const match = /\((\d+)\/(\d+)\)/.exec(text ?? "");
    if (match) this.noteBytes("QuarnetDemo.data", Number(match[1]), Number(match[2]));
  },

  // A response whose body counts its bytes for the loading bar as it arrives.
  counted(name, response) {
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
    const total = Number(response.headers.get("Content-Length")) || 0;
    let loaded = 0;
    this.noteBytes(name, 0, total);
    const counter = new TransformStream({
      transform: (chunk, controller) => {
        loaded += chunk.byteLength;
        this.noteBytes(name, loaded, total);
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), { headers: response.headers });
  },

  noteBytes(name, loaded, total) {
    this.downloads.set(name, { loaded, total: Math.max(total, loaded) });
    this.drawProgress();
  },

  // One bar over every byte fetched (as far as the sizes are known), then
  // over the sounds' decoding.
  drawProgress() {
    let loaded = 0;
    let total = 0;
    for (const download of this.downloads.values()) {
      loaded += download.loaded;
      total += download.total;
    }
    const decoding = this.soundCount > 0 && loaded === total && this.downloads.size >= this.soundCount + 2;
    const share = decoding ? this.decoded / this.soundCount : total > 0 ? loaded / total : 0;
    const percent = Math.floor(share * 100);
    const progress = document.getElementById("progress");
    progress.querySelector(".label").textContent =
      decoding ? `Decoding the sounds... ${percent}%` : `Loading... ${percent}%`;
    progress.querySelector(".done").style.width = `${percent}%`;
  },

  showProgress(shown) {
    document.getElementById("progress").style.display = shown ? "block" : "none";
    if (shown) this.drawProgress();
  },

  // The sounds come as Ogg Vorbis files listed in sounds/sounds.json; each is
  // decoded at its own rate into the PCM .qnw file the game reads. Null when
  // any cannot be had: one message names them all.
  async loadSounds() {
    const decode = async (name) => {
      const file = `sounds/${name}.ogg`;
      const response = await fetch(file);
      const bytes = await this.counted(file, response).arrayBuffer().catch((error) => {
        throw new Error(`${file} (${error.message})`);
      });
      // The Vorbis identification header: channels at byte 39, rate at 40.
      const header = new DataView(bytes);
      const decoder = new OfflineAudioContext(header.getUint8(39), 1, header.getUint32(40, true));
      const audio = await decoder.decodeAudioData(bytes).catch(() => {
        throw new Error(`${file} (not a sound the browser can decode)`);
      });
      this.decoded++;
      this.drawProgress();
      return [name, this.waveFile(audio)];
    };
    let names;
    try {
      const response = await fetch("sounds/sounds.json");
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      names = await response.json();
    } catch (error) {
      this.cannotStart(`The game's sounds are missing: sounds/sounds.json could not be loaded (${error.message}). ` +
                       "The sounds/ folder belongs beside the page.");
      return null;
    }
    this.soundCount = names.length;
    const results = await Promise.allSettled(names.map(decode));
    const missing = results.filter((result) => result.status === "rejected").map((result) => result.reason.message);
    if (missing.length > 0) {
      this.cannotStart(`The game cannot start without its sounds. These could not be loaded:\n${missing.join("\n")}`);
      return null;
    }
    return new Map(results.map((result) => result.value));
  },

  cannotStart(text) {
    this.showProgress(false);
    this.showMessage("Quarnet Demo", text);
    this.setStatus("The game cannot start.");
  },

  // A RIFF WAVE file of 16-bit PCM from a decoded buffer.
  waveFile(audio) {
    const channels = audio.numberOfChannels;
    const frames = audio.length;
    const dataBytes = frames * channels * 2;
    const file = new DataView(new ArrayBuffer(44 + dataBytes));
    const text = (at, value) => { for (let i = 0; i < value.length; ++i) file.setUint8(at + i, value.charCodeAt(i)); };
    text(0, "RIFF");
    file.setUint32(4, 36 + dataBytes, true);
    text(8, "WAVE");
    text(12, "fmt ");
    file.setUint32(16, 16, true);
    file.setUint16(20, 1, true);   // PCM
    file.setUint16(22, channels, true);
    file.setUint32(24, audio.sampleRate, true);
    file.setUint32(28, audio.sampleRate * channels * 2, true);
    file.setUint16(32, channels * 2, true);
    file.setUint16(34, 16, true);
    text(36, "data");
    file.setUint32(40, dataBytes, true);
    const samples = [];
    for (let c = 0; c < channels; ++c) samples.push(audio.getChannelData(c));
    let at = 44;
    for (let i = 0; i < frames; ++i) {
      for (let c = 0; c < channels; ++c, at += 2) {
        const value = Math.max(-1, Math.min(1, samples[c][i]));
        file.setInt16(at, Math.round(value * 32767), true);
      }
    }
    return new Uint8Array(file.buffer);
  },

  setStatus(text) { document.getElementById("status").textContent = text; },

  // The game's memory holds the canvas's pixels; only `changed` (left, top,
  // right, bottom) is new since the last frame.
  showFrame(memory, at, width, height, left, top, right, bottom) {
    const image = this.image;
    if (image === null || image.data.buffer !== memory || image.data.byteOffset !== at ||
        image.width !== width || image.height !== height) {
      if (this.canvas.width !== width || this.canvas.height !== height) {
        this.canvas.width = width;
        this.canvas.height = height;
        this.layout();
      }
      this.image = new ImageData(new Uint8ClampedArray(memory, at, width * height * 4), width, height);
      [left, top, right, bottom] = [0, 0, width, height];
    }
    if (right > left && bottom > top) this.context.putImageData(this.image, 0, 0, left, top, right - left, bottom - top);
    this.stats.lastFrameAt = performance.now();
    if (this.stats.frames++ === 0) this.stats.firstFrameAt = this.stats.lastFrameAt;
    if (this.stats.frames % 40 === 0) this.keepGameFiles();
  },

  showMessage(caption, text) {
    const box = document.createElement("div");
    box.className = "message";
    const title = document.createElement("h2");
    title.textContent = caption;
    const body = document.createElement("div");
    body.textContent = text;
    const ok = document.createElement("button");
    ok.textContent = "OK";
    box.append(title, body, ok);
    const messages = document.getElementById("messages");
    ok.onclick = () => {
      box.remove();
      if (messages.childElementCount === 0) messages.style.display = "none";
      this.canvas.focus();
    };
    messages.append(box);
    messages.style.display = "flex";
  },

  offerDownload(name, bytes, type = "image/bmp") {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    this.stats.downloads.push(name);
  },

  setCursor(visible) { this.canvas.style.cursor = visible ? "default" : "none"; },

  toggleFullScreen() {
    const change = document.fullscreenElement !== null ? document.exitFullscreen()
                                                       : document.getElementById("stage").requestFullscreen();
    change.catch(() => {});
  },

  // The picture's place in the window, by the game's own rule (the aspect
  // kept, black bars, whole multiples with sharp pixels), in device pixels.
  // Until the game has loaded, the style sheet's fill keeping the aspect.
  layout() {
    const picture = document.getElementById("picture");
    const area = this.module?._WebPictureArea;
    if (!area) {
      picture.removeAttribute("style");
      return;
    }
    const stage = document.getElementById("stage");
    const ratio = window.devicePixelRatio || 1;
    const at = area(Math.round(stage.clientWidth * ratio), Math.round(stage.clientHeight * ratio),
                    this.canvas.width, this.canvas.height, this.settings.integerScaling) >> 2;
    const [left, top, right, bottom] = this.module.HEAP32.subarray(at, at + 4);
    Object.assign(picture.style, {
      left: `${left / ratio}px`, top: `${top / ratio}px`, transform: "none", aspectRatio: "auto",
      width: `${(right - left) / ratio}px`, height: `${(bottom - top) / ratio}px`,
    });
  },

  wireControls() {
    window.addEventListener("resize", () => this.layout());
    document.addEventListener("fullscreenchange", () => {
      document.getElementById("fullscreen").textContent =
        document.fullscreenElement !== null ? "Leave full screen" : "Full screen";
      this.layout();
    });
    const button = (id, action) => {
      const element = document.getElementById(id);
      element.addEventListener("click", () => {
        action(element);
        element.blur();
        this.canvas.focus();
      });
      return element;
    };
    button("fullscreen", () => this.toggleFullScreen());
    const toggle = (id, setting, apply) => {
      button(id, (element) => {
        this.settings[setting] = !this.settings[setting];
        element.setAttribute("aria-pressed", String(this.settings[setting]));
        this.keepPageSettings();
        apply();
      }).setAttribute("aria-pressed", String(this.settings[setting]));
    };
    toggle("sharp", "integerScaling", () => this.layout());
    toggle("mute", "muted", () => this.applyMute());
    button("play-again", () => this.play());
    button("save-recording", () => {
      if (this.recording) this.offerDownload(this.recording.name, this.recording.bytes, "application/octet-stream");
    });
    const picker = document.getElementById("replay-file");
    button("replay-button", () => picker.click());
    picker.addEventListener("change", () => {
      if (picker.files.length > 0) this.playRecording(picker.files[0]);
      picker.value = "";
    });
    const stage = document.getElementById("stage");
    stage.addEventListener("dragover", (event) => event.preventDefault());
    stage.addEventListener("drop", (event) => {
      event.preventDefault();
      if (event.dataTransfer.files.length > 0) this.playRecording(event.dataTransfer.files[0]);
    });
    // Browsers allow sound only after a gesture: a key (WebKeyboard.cpp), a
    // click or a tap (which counts once the finger lifts).
    const startSound = () => this.module?._WebStartSound?.();
    document.addEventListener("pointerdown", startSound);
    document.addEventListener("pointerup", startSound);
    window.addEventListener("pagehide", () => this.keepGameFiles());
    window.addEventListener("gamepadconnected", () => { this.controllerConnected = true; });
    if (navigator.maxTouchPoints > 0 || window.matchMedia("(pointer: coarse)").matches) this.wireTouch();
  },

  // On-screen controls for touch screens: a stick for steering, and Fire,
  // Space and E, each held while touched, all at once if need be.
  wireTouch() {
    document.getElementById("stage").classList.add("touch");
    const setKey = (code, held) => this.module?._WebSetKey?.(code, held);
    for (const pad of document.querySelectorAll(".pad")) {
      const code = Number(pad.dataset.key);
      pad.addEventListener("pointerdown", (event) => {
        event.preventDefault();
        pad.setPointerCapture(event.pointerId);
        pad.classList.add("held");
        setKey(code, true);
      });
      const release = () => { pad.classList.remove("held"); setKey(code, false); };
      pad.addEventListener("pointerup", release);
      pad.addEventListener("pointercancel", release);
    }
    // The stick's keys by PC key code, and how far from the middle (a share
    // of its radius) a finger steers: a dead zone, as on a controller.
    const keys = { left: 0xCB, right: 0xCD, up: 0xC8, down: 0xD0 };
    const deadZone = 0.3;
    const stick = document.getElementById("stick");
    const knob = document.getElementById("knob");
    let finger = null;
    const steer = (event) => {
      const box = stick.getBoundingClientRect();
      const radius = box.width / 2;
      let x = (event.clientX - box.left - radius) / radius;
      let y = (event.clientY - box.top - radius) / radius;
      const length = Math.hypot(x, y);
      if (length > 1) [x, y] = [x / length, y / length];
      knob.style.transform = `translate(${x * radius * 0.6}px, ${y * radius * 0.6}px)`;
      setKey(keys.left, x < -deadZone);
      setKey(keys.right, x > deadZone);
      setKey(keys.up, y < -deadZone);
      setKey(keys.down, y > deadZone);
    };
    stick.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      finger = event.pointerId;
      stick.setPointerCapture(finger);
      steer(event);
    });
    stick.addEventListener("pointermove", (event) => { if (event.pointerId === finger) steer(event); });
    const letGo = (event) => {
      if (event.pointerId !== finger) return;
      finger = null;
      knob.style.transform = "";
      for (const code of Object.values(keys)) setKey(code, false);
    };
    stick.addEventListener("pointerup", letGo);
    stick.addEventListener("pointercancel", letGo);
  },

  // The first game controller in the browser's standard layout, as the
  // desktop reads one: buttons A, B, X, Y, Back, Start and the d-pad's up,
  // down, left, right; the sticks' axes from -32767 to 32767.
  // Read only after a controller has come (gamepadconnected) and until the
  // last one has gone: reading them each frame costs the browser work.
  readGamepad(buttons, axes) {
    if (!this.controllerConnected) return false;
    const pad = Array.from(navigator.getGamepads?.() ?? []).find((each) => each?.connected);
    if (!pad) {
      this.controllerConnected = false;
      return false;
    }
    const standardButtons = [0, 1, 2, 3, 8, 9, 12, 13, 14, 15];
    standardButtons.forEach((index, i) => { buttons[i] = pad.buttons[index]?.pressed ? 1 : 0; });
    for (let i = 0; i < 4; ++i) axes[i] = Math.round(Math.max(-1, Math.min(1, pad.axes[i] ?? 0)) * 32767);
    return true;
  },

  storage(use) {
    try {
      return use();
    } catch {
      return null;   // storage refused (a private window): the settings last for the visit
    }
  },

  readPageSettings() {
    const kept = this.storage(() => JSON.parse(localStorage.getItem(this.storageKeys.page)));
    for (const setting of Object.keys(this.settings))
      if (kept?.[setting] !== undefined) this.settings[setting] = kept[setting] === true;
  },

  keepPageSettings() {
    this.storage(() => localStorage.setItem(this.storageKeys.page, JSON.stringify(this.settings)));
  },

  // The game's files the page keeps: its storage key and its path.
  gameFiles() {
    return [[this.storageKeys.gameSettings, this.settingsPath], [this.storageKeys.scores, this.scoresPath]];
  },

  // The game saves its settings file whenever the player changes one (the
  // volume with - and +), and its best games after a game that enters them;
  // the page copies each into local storage.
  keepGameFiles() {
    for (const [key, path] of this.gameFiles()) {
      const text = this.storage(() => this.module.FS.readFile(path, { encoding: "utf8" }));
      if (text === null || text === this.keptTexts[key]) continue;
      this.storage(() => localStorage.setItem(key, text));
      this.keptTexts[key] = text;
    }
  },

  // A recording picked or dropped: the game running ends, and the next one
  // plays it back.
  async playRecording(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    // The name as the game's messages will say it, at the top of its files.
    this.replay = { name: file.name.replace(/[^\w.-]/g, "_"), bytes };
    if (this.ended) this.startReplay();
    else this.module?._WebRequestClose?.();
  },

  startReplay() { this.run(["--replay", `/${this.replay.name}`]); },

  gameEnded(module, status, replayed) {
    this.keepGameFiles();
    const recorded = this.storage(() => module.FS.readFile(this.recordingPath));
    if (recorded !== null && !replayed) this.recording = { name: "QuarnetDemo.qnr", bytes: recorded };
    this.frameLog = this.storage(() => module.FS.readFile(this.frameLogPath, { encoding: "utf8" }));
    document.getElementById("save-recording").style.display = this.recording ? "" : "none";
    this.stopAudio();
    this.ended = true;
    this.module = null;
    this.image = null;
    this.layout();
    if (status !== 0 && this.lastError) this.showMessage("Quarnet Demo", this.lastError.replace(/^QuarnetDemo: /, ""));
    this.setStatus("");
    if (this.replay !== null && !replayed) {
      this.startReplay();   // asked for while a game ran
      return;
    }
    document.getElementById("ended").style.display = "flex";
  },

  // mix(frames) gives the mixer's interleaved 16-bit frames, or null.
  startAudio(rate, channels, mix) {
    if (this.audio !== null) {
      if (this.audio.context.state === "suspended") this.audio.context.resume();
      return;
    }
    // A 30 ms output buffer: the default (10 ms) wakes the browser's audio
    // threads three times as often, for 1.5 % or so of a core more.
    const context = new AudioContext({ sampleRate: rate, latencyHint: 0.03 });
    const node = context.createScriptProcessor(2048, 0, channels);
    node.onaudioprocess = (event) => this.fillAudio(event.outputBuffer, channels, mix);
    const volume = context.createGain();
    node.connect(volume);
    volume.connect(context.destination);
    context.onstatechange = () => { if (context.state === "running" && !this.ended) this.setStatus(""); };
    context.resume();
    this.audio = { context, node, volume };
    this.applyMute();
  },

  applyMute() { if (this.audio !== null) this.audio.volume.gain.value = this.settings.muted ? 0 : 1; },

  fillAudio(buffer, channels, mix) {
    const samples = mix(buffer.length);
    let peak = 0;
    for (let c = 0; c < channels; ++c) {
      const out = buffer.getChannelData(c);
      if (samples === null) { out.fill(0); continue; }
      for (let i = 0; i < out.length; ++i) {
        out[i] = samples[i * channels + c] / 32768;
        peak = Math.max(peak, Math.abs(out[i]));
      }
    }
    this.stats.audioBlocks++;
    this.stats.audioPeak = Math.max(this.stats.audioPeak, peak);
  },

  stopAudio() {
    if (this.audio === null) return;
    this.audio.node.disconnect();
    this.audio.context.close();
    this.audio = null;
  },
};
