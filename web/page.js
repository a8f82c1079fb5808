// The page around the game: the canvas it draws into, the sound graph its
// mixer fills, message boxes over the canvas, downloads, and the status line.
"use strict";

const QuarnetPage = {
  canvas: null,
  context: null,
  image: null,
  audio: null,
  ended: false,
  // Figures read by the browser test and the measurements.
  stats: { firstFrameAt: 0, lastFrameAt: 0, frames: 0, audioBlocks: 0, audioPeak: 0, downloads: [] },

  module() {
    this.canvas = document.getElementById("screen");
    this.context = this.canvas.getContext("2d");
    this.canvas.focus();
    const module = {
      canvas: this.canvas,
      page: this,
      print: (text) => console.log(text),
      // Standard error carries the game's notes as well as its errors; the
      // errors a player must see come as message boxes over the canvas.
      printErr: (text) => console.warn(text),
      setStatus: (text) => { if (text) this.setStatus(text); },
      onRuntimeInitialized: () => this.setStatus("Press a key to start the sound."),
      onExit: () => this.gameEnded(),
      preRun: [() => this.unpackSounds(module)],
    };
    return module;
  },

  // The sounds come as Ogg Vorbis files listed in sounds/sounds.json; each is
  // decoded at its own rate and written back as the PCM .qnw file the game
  // reads. The game starts when all are there (a missing one it reports itself).
  unpackSounds(module) {
    module.addRunDependency("sounds");
    const unpack = async (name) => {
      const response = await fetch(`sounds/${name}.ogg`);
      if (!response.ok) throw new Error(`sounds/${name}.ogg: ${response.status}`);
      const bytes = await response.arrayBuffer();
      // The Vorbis identification header: channels at byte 39, rate at 40.
      const header = new DataView(bytes);
      const decoder = new OfflineAudioContext(header.getUint8(39), 1, header.getUint32(40, true));
      const audio = await decoder.decodeAudioData(bytes);
      module.FS.mkdirTree("/data");
      module.FS.writeFile(`/data/${name}.qnw`, this.waveFile(audio));
    };
    fetch("sounds/sounds.json")
      .then((response) => response.json())
      .then((names) => Promise.allSettled(names.map(unpack)))
      .then((results) => {
        for (const result of results) if (result.status === "rejected") console.warn(result.reason.message);
      })
      .catch((error) => console.warn(`sounds/sounds.json: ${error.message}`))
      .finally(() => module.removeRunDependency("sounds"));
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

  showFrame(rgba, width, height) {
    if (this.image === null || this.image.width !== width || this.image.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.image = new ImageData(width, height);
    }
    this.image.data.set(rgba);
    this.context.putImageData(this.image, 0, 0);
    this.stats.lastFrameAt = performance.now();
    if (this.stats.frames++ === 0) this.stats.firstFrameAt = this.stats.lastFrameAt;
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
    };
    messages.append(box);
    messages.style.display = "flex";
  },

  offerDownload(name, bytes) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "image/bmp" }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    this.stats.downloads.push(name);
  },

  setCursor(visible) { this.canvas.style.cursor = visible ? "default" : "none"; },

  // Browsers go full screen only from a gesture (not, say, from the settings
  // at start-up); without one the page stays as it is.
  setFullScreen(fullScreen) {
    if (fullScreen === (document.fullscreenElement !== null) || !navigator.userActivation.isActive) return;
    const change = fullScreen ? document.getElementById("stage").requestFullscreen()
                              : document.exitFullscreen();
    change.catch(() => {});
  },

  gameEnded() {
    this.stopAudio();
    this.ended = true;
    this.setStatus("The game has ended. Reload the page to play again.");
  },

  // mix(frames) gives the mixer's interleaved 16-bit frames, or null.
  startAudio(rate, channels, mix) {
    if (this.audio !== null) {
      if (this.audio.context.state === "suspended") this.audio.context.resume();
      return;
    }
    const context = new AudioContext({ sampleRate: rate });
    const node = context.createScriptProcessor(2048, 0, channels);
    node.onaudioprocess = (event) => this.fillAudio(event.outputBuffer, channels, mix);
    node.connect(context.destination);
    context.resume();
    this.audio = { context, node };
    if (!this.ended) this.setStatus("");
  },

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
