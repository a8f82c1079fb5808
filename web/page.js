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
    return {
      canvas: this.canvas,
      page: this,
      print: (text) => console.log(text),
      // Standard error carries the game's notes as well as its errors; the
      // errors a player must see come as message boxes over the canvas.
      printErr: (text) => console.warn(text),
      setStatus: (text) => { if (text) this.setStatus(text); },
      onRuntimeInitialized: () => this.setStatus("Press a key to start the sound."),
      onExit: () => this.gameEnded(),
    };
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

  // Browsers go full screen only from a gesture: a refusal leaves the page as it is.
  setFullScreen(fullScreen) {
    if (fullScreen === (document.fullscreenElement !== null)) return;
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
