#!/usr/bin/env python3
"""End-to-end tests of the real QuarnetDemo program.

Runs the built program under an X server (started by scripts/with-xvfb.sh around this
script), sends keys with xdotool, takes screenshots with the game's own S key
(and of the X screen where the game reads no keys), captures the sound with
SDL's disk audio driver and checks what a player would see and hear.

Usage: e2e.py BUILD_DIR [SCENARIO ...]
Each scenario leaves its screenshots, audio and logs in BUILD_DIR/e2e/<name>/.
"""
import ctypes
import math
import os
import shutil
import signal
import struct
import subprocess
import sys
import time

BUILD = os.path.abspath(sys.argv[1])
ARTIFACTS = os.path.join(BUILD, "e2e")
RATE = 44100
CHANNELS = 2


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---------------------------------------------------------------- pictures

def read_bmp(path):
    """A 24-bit BMP as (width, height, rows top-down of (r, g, b) tuples)."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:2] == b"BM", f"{path}: not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    check(bits == 24, f"{path}: {bits} bits per pixel, expected 24")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        row = data[start:start + width * 3]
        rows.append([(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]) for x in range(width)])
    if height > 0:
        rows.reverse()
    return width, height, rows


def shown_as(rgb):
    """The colour a picture pixel has on screen after the 5-6-5 round trip."""
    r, g, b = rgb
    return ((r >> 3) * 8, (g >> 2) * 4, (b >> 3) * 8)


def pixel_value(rgb):
    r, g, b = rgb
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)


def picture_match(screen, picture_path, left, top, key, region=None):
    """Share of the picture's drawn (non-key) pixels found unchanged on screen."""
    _, _, picture = read_bmp(picture_path)
    x0, y0, x1, y1 = region or (0, 0, len(picture[0]), len(picture))
    total = same = 0
    for y in range(y0, y1, 3):
        for x in range(x0, x1, 3):
            rgb = picture[y][x]
            if pixel_value(rgb) == key:
                continue
            total += 1
            if screen[top + y][left + x] == shown_as(rgb):
                same += 1
    check(total > 0, f"{picture_path}: no drawn pixels in the compared region")
    return same / total


def lit_share(rows, region):
    x0, y0, x1, y1 = region
    lit = sum(1 for y in range(y0, y1) for x in range(x0, x1) if sum(rows[y][x]) > 60)
    return lit / ((x1 - x0) * (y1 - y0))


def grab_x_screen(path):
    """The X screen as the player sees it (for the phases that read no S key)."""
    png = path + ".png"
    subprocess.run(["import", "-window", "root", png], check=True)
    subprocess.run(["convert", png, "-resize", "800x600!", "-type", "TrueColor",
                    "BMP3:" + path], check=True)
    return read_bmp(path)[2]


def rgb_bytes(path, size=None):
    """A picture's pixels as bytes r, g, b, row by row; sampled to `size` by
    nearest neighbour at pixel centres (ImageMagick's -sample) when given."""
    command = ["convert", path]
    if size:
        command += ["-sample", f"{size[0]}x{size[1]}!"]
    return subprocess.run(command + ["-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout


def x_screen_bytes(path):
    """The X screen's pixels (rgb_bytes) and its width."""
    subprocess.run(["import", "-window", "root", path], check=True)
    width = int(subprocess.run(["identify", "-format", "%w", path], capture_output=True,
                               text=True, check=True).stdout)
    return rgb_bytes(path), width


# 5 bits a channel: the screen widens the frame's 5- and 6-bit channels, the
# game's screenshot shifts them; both agree on the top five bits.
TOP_FIVE_BITS = bytes(v >> 3 for v in range(256))


# ---------------------------------------------------------------- sound

def rms(samples):
    if not samples:
        return 0.0
    return math.sqrt(sum(s * s for s in samples) / len(samples))


def audio_window(path, start_s, end_s):
    """Samples of the captured audio between two times after the device opened."""
    frame_bytes = 2 * CHANNELS
    with open(path, "rb") as f:
        f.seek(int(start_s * RATE) * frame_bytes)
        data = f.read(int((end_s - start_s) * RATE) * frame_bytes)
    count = len(data) // 2
    return list(struct.unpack(f"<{count}h", data[:count * 2]))


def longest_silence(samples, block_s=0.05):
    """The longest run of silent blocks, in seconds."""
    block = int(block_s * RATE) * CHANNELS
    longest = run = 0
    for start in range(0, len(samples) - block + 1, block):
        run = run + 1 if not any(samples[start:start + block]) else 0
        longest = max(longest, run)
    return longest * block_s


def sox_stat(path):
    result = subprocess.run(["sox", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16",
                             "-c", str(CHANNELS), path, "-n", "stat"],
                            capture_output=True, text=True)
    return result.stderr.strip()


# ---------------------------------------------------------------- windows

class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def close_window(window_id):
    """Asks the window to close, as a window manager does when the player clicks X."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    check(display, "cannot open the X display")
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window_id
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window_id, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def give_focus(window_id=None):
    """Gives the keyboard focus to the window, or with None to the root window
    (as when the player switches to another program)."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    check(display, "cannot open the X display")
    target = window_id if window_id is not None else x11.XDefaultRootWindow(display)
    x11.XSetInputFocus(display, target, 2, 0)  # RevertToParent, CurrentTime
    x11.XFlush(display)
    x11.XCloseDisplay(display)


# ---------------------------------------------------------------- the game

class Game:
    """One run of the program in a folder of its own."""

    def __init__(self, name, data=True, level=True, libraries=True, remove_data=(),
                 arguments=(), environment=None):
        self.name = name
        self.arguments = list(arguments)
        self.environment = environment or {}
        self.folder = os.path.join(ARTIFACTS, name)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.audio = os.path.join(self.folder, "audio.raw")
        # Settings (and best games) of their own, so no run reads or writes the user's.
        self.config = os.path.join(self.folder, "config")
        self.settings = os.path.join(self.config, "quarnet-demo", "settings.conf")
        self.log = open(os.path.join(self.folder, "program.log"), "w")
        self._lay_out(data, level, libraries, remove_data)
        self.process = None
        self.started = None
        self.shots = 0

    def _lay_out(self, data, level, libraries, remove_data):
        # Copies, not links: the game also looks for its data beside the program,
        # and the build folder's data must not stand in for what a scenario leaves out.
        shutil.copy2(os.path.join(BUILD, "QuarnetDemo"), self.folder)
        shutil.copy2(os.path.join(BUILD, "libplatform.so"), self.folder)
        if libraries:
            shutil.copy2(os.path.join(BUILD, "libsonorix.so"), self.folder)
        if level:
            os.symlink(os.path.join(BUILD, "demolevel.qnl"), os.path.join(self.folder, "demolevel.qnl"))
        if data:
            target = os.path.join(self.folder, "data")
            if remove_data:
                os.makedirs(target)
                for entry in os.listdir(os.path.join(BUILD, "data")):
                    if entry not in remove_data:
                        os.symlink(os.path.join(BUILD, "data", entry), os.path.join(target, entry))
            else:
                os.symlink(os.path.join(BUILD, "data"), target)

    def start(self, unset=(), **settings):
        env = dict(os.environ)
        env.update({"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": self.audio,
                    "QUARNET_MESSAGE_BOXES": "stderr", "XDG_CONFIG_HOME": self.config,
                    "XDG_DATA_HOME": self.config})
        env.update(self.environment)
        for name in unset:
            env.pop(name, None)
        env.update(settings)
        self.started = time.monotonic()
        self.process = subprocess.Popen(["./QuarnetDemo", *self.arguments], cwd=self.folder, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        return self

    def elapsed(self):
        return time.monotonic() - self.started

    def wait_until(self, seconds):
        delay = seconds - self.elapsed()
        if delay > 0:
            time.sleep(delay)

    def hold(self, *keys, seconds=0.2):
        # The keyboard is read once a frame: hold keys long enough to be seen.
        subprocess.run(["xdotool", "keydown", *keys], check=True)
        time.sleep(seconds)
        subprocess.run(["xdotool", "keyup", *keys], check=True)

    def screenshot(self, label):
        """The game's own screenshot (S key): the newest file it wrote."""
        before = set(self._shot_files())
        self.hold("s", seconds=0.08)
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            new = sorted(set(self._shot_files()) - before,
                         key=lambda f: os.path.getmtime(os.path.join(self.folder, f)))
            if new:
                time.sleep(0.1)
                path = os.path.join(self.folder, new[-1])
                kept = os.path.join(self.folder, f"{label}.bmp")
                shutil.copy2(path, kept)
                subprocess.run(["convert", kept, kept[:-4] + ".png"], check=False)
                return read_bmp(kept)[2]
            time.sleep(0.05)
        raise Failure(f"{self.name}: S wrote no screenshot ({label})")

    def _shot_files(self):
        return [f for f in os.listdir(self.folder) if f.endswith("Shot.bmp")]

    def window_ids(self):
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", "^Quarnet$"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return [int(window) for window in found]
            time.sleep(0.1)
        raise Failure(f"{self.name}: no window named Quarnet")

    def box_process(self):
        """The process that shows a message box: SDL shows it from a child."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            children = subprocess.run(["ps", "-o", "pid=", "--ppid", str(self.process.pid)],
                                      capture_output=True, text=True).stdout.split()
            if children:
                return int(children[0])
            time.sleep(0.1)
        raise Failure(f"{self.name}: no message box showed")

    def close_window(self):
        # Every window of that name is asked: the program's own is among them.
        for window in self.window_ids():
            close_window(window)

    def finish(self, within):
        try:
            code = self.process.wait(timeout=within)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure(f"{self.name}: the program did not end within {within} s")
        finally:
            self.log.close()
        return code

    def quit(self, from_game):
        """E (in a game), Escape, the closing wait, Escape: the way a player leaves.
        Tried twice, since a busy machine can make a frame miss a short key press."""
        for _ in range(2):
            if from_game:
                self.hold("e", seconds=0.3)
                time.sleep(0.4)
            self.hold("Escape", seconds=0.3)
            time.sleep(1.5)
            self.hold("Escape", seconds=0.3)
            try:
                self.process.wait(timeout=3)
                break
            except subprocess.TimeoutExpired:
                pass
        return self.finish(within=2)

    def output(self):
        with open(os.path.join(self.folder, "program.log"), "rb") as f:
            return f.read().decode("utf-8", "replace")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()


INTRO_SECONDS = 4.7 + 0.8   # the intro blocks, plus start-up


def scenario_full_tour():
    """Intro, title, a game with fire and steering, back to the title, the end."""
    game = Game("full_tour").start()
    try:
        game.wait_until(1.5)
        intro = grab_x_screen(os.path.join(game.folder, "intro.bmp"))
        check(lit_share(intro, (200, 257, 600, 343)) > 0.05, "intro: the emblem is not shown")

        game.wait_until(INTRO_SECONDS + 1.0)
        title1 = game.screenshot("title1")
        time.sleep(0.5)
        title2 = game.screenshot("title2")
        match = picture_match(title1, os.path.join(BUILD, "data", "bSplash.bmp"), 80, 168, key=7)
        check(match > 0.97, f"title: the title picture is not at (80, 168) ({match:.1%} match)")
        moved = sum(1 for y in range(0, 160) for x in range(800) if title1[y][x] != title2[y][x])
        check(moved > 20, f"title: the stars do not move ({moved} pixels changed)")
        title_audio_from = game.elapsed()
        time.sleep(2.0)
        title_audio_to = game.elapsed()

        game.hold("space")
        time.sleep(1.5)
        play = game.screenshot("game_start")
        bar = picture_match(play, os.path.join(BUILD, "data", "bStatus.bmp"), 0, 0, key=0,
                            region=(0, 0, 200, 103))
        check(bar > 0.9, f"game: the status bar is not drawn ({bar:.1%} match)")
        fire_from = game.elapsed()
        for _ in range(6):
            game.hold("Control_L", "Up", seconds=0.5)
            game.hold("Control_L", "Down", seconds=0.5)
        fire_to = game.elapsed()
        game.screenshot("game_fight")

        game.hold("e")
        time.sleep(0.8)
        back = game.screenshot("title_again")
        match = picture_match(back, os.path.join(BUILD, "data", "bSplash.bmp"), 80, 168, key=7)
        check(match > 0.97, f"E: not back on the title ({match:.1%} match)")

        game.hold("Escape")
        time.sleep(0.6)
        closing = grab_x_screen(os.path.join(game.folder, "closing.bmp"))
        check(lit_share(closing, (80, 100, 720, 500)) > 0.05, "end: the closing picture is not shown")
        time.sleep(1.0)
        game.hold("Escape")
        code = game.finish(within=5)
        check(code == 0, f"end: exit code {code}, expected 0")

        title_level = rms(audio_window(game.audio, title_audio_from, title_audio_to))
        fight_level = rms(audio_window(game.audio, fire_from, fire_to))
        with open(os.path.join(game.folder, "audio-stat.txt"), "w") as f:
            f.write(sox_stat(game.audio) + "\n")
            f.write(f"title RMS {title_level:.0f}, fight RMS {fight_level:.0f}\n")
        check(title_level > 300, f"title music is silent (RMS {title_level:.0f})")
        check(fight_level > 300, f"the game is silent while firing (RMS {fight_level:.0f})")
        return f"title RMS {title_level:.0f}, fight RMS {fight_level:.0f}"
    finally:
        game.stop()


def scenario_laser_heard():
    """Without music, engine hum and text blip, firing is what makes the sound."""
    game = Game("laser_heard", remove_data=("menuemusik.qnw", "spielmusik.qnw", "antrieb1.qnw",
                                            "text.qnw"))
    game.start()
    try:
        game.wait_until(INTRO_SECONDS + 0.5)
        game.hold("space")
        time.sleep(0.5)
        quiet_from = game.elapsed()
        time.sleep(1.0)
        quiet_to = game.elapsed()
        # The first steps are text steps, where the ship cannot fire: Space moves
        # the texts on (once a second at most) while Ctrl is held in between.
        fire_from = game.elapsed()
        for _ in range(8):
            game.hold("space", seconds=0.1)
            game.hold("Control_L", seconds=1.0)
        fire_to = game.elapsed()
        code = game.quit(from_game=True)
        check(code == 0, f"laser: the program did not end cleanly (exit code {code})")
        quiet = rms(audio_window(game.audio, quiet_from, quiet_to))
        firing = rms(audio_window(game.audio, fire_from, fire_to))
        check(firing > 4 * max(quiet, 25), f"laser: not heard (RMS {firing:.0f} vs {quiet:.0f})")
        return f"quiet RMS {quiet:.0f}, firing RMS {firing:.0f}"
    finally:
        game.stop()


def bring_to(game, phase):
    """Leads a started game into a phase: the intro, the title, a game or the
    closing wait."""
    if phase == "intro":
        game.wait_until(1.5)
        return
    game.wait_until(INTRO_SECONDS + 0.5)
    if phase == "game":
        game.hold("space")
        time.sleep(1.0)
    elif phase == "closing_wait":
        game.hold("Escape")
        time.sleep(2.0)


def close_in(phase):
    game = Game(f"close_in_{phase}").start()
    try:
        bring_to(game, phase)
        closed_at = time.monotonic()
        game.close_window()
        code = game.finish(within=3)
        took = time.monotonic() - closed_at
        check(took < 1.0, f"close in {phase}: the program took {took:.2f} s to end")
        check(code == 0, f"close in {phase}: exit code {code}")
        return f"ended {took:.2f} s after the close"
    finally:
        game.stop()


def replays_whole(folder, recording):
    """The runner replays the recording to its end mark: it was kept whole."""
    result = subprocess.run([os.path.join(BUILD, "simrunner"), "--replay", recording],
                            cwd=folder, capture_output=True, text=True, timeout=120)
    return result.returncode == 0 and "cut short" not in result.stderr, result.stderr.strip()


def process_lives(pid):
    """Whether the process runs (an ended one waiting to be reaped does not)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, ProcessLookupError):
        return False


def stop_by(signal_name):
    """A stop signal in each phase, a message box that waits for a click
    included: the program ends within a second, as when its window is closed,
    and its recording is whole, with its end mark."""
    number = getattr(signal, signal_name)
    results = []
    for phase in ("intro", "title", "game", "closing_wait", "box"):
        name = f"stop_on_{signal_name.lower()}_{phase}"
        boxed = phase == "box"
        # Without its data folder the program tells of it in a box at start-up.
        game = Game(name, data=not boxed, arguments=["--record", "game.qnr"])
        game.start(unset=("QUARNET_MESSAGE_BOXES",) if boxed else ())
        try:
            if boxed:
                box = game.box_process()
                time.sleep(0.5)
            else:
                bring_to(game, phase)
            stopped_at = time.monotonic()
            game.process.send_signal(number)
            code = game.finish(within=3)
            took = time.monotonic() - stopped_at
        finally:
            game.stop()
        check(took < 1.0, f"{name}: the program took {took:.2f} s to end")
        check(code == 0, f"{name}: exit code {code}: {game.output()[-300:]!r}")
        if boxed:
            check(not process_lives(box), f"{name}: the box stays on screen")
        whole, said = replays_whole(game.folder, os.path.join(game.folder, "game.qnr"))
        check(whole, f"{name}: the recording is not whole: {said}")
        results.append(f"{phase} {took:.2f} s")
    return f"{signal_name}: ended " + ", ".join(results) + ", the recordings whole"


def scenario_killed_recording():
    """A recording killed with -9 in the middle of a game keeps what was played:
    a replay plays it to its last whole frame and says where it ended."""
    game = Game("killed_recording", arguments=["--record", "game.qnr", "--log", "recorded.log"])
    game.start()
    try:
        game.wait_until(INTRO_SECONDS + 0.5)
        game.hold("space")
        time.sleep(1.2)
        game.hold("space")
        game.hold("Control_L", "Up", seconds=3.0)
        game.process.kill()
        game.process.wait()
    finally:
        game.stop()
    recorded = read(os.path.join(game.folder, "recorded.log")).splitlines()
    result = subprocess.run([os.path.join(BUILD, "simrunner"), "--replay", "game.qnr", "--log",
                             "replayed.log"], cwd=game.folder, capture_output=True, text=True,
                            timeout=120)
    check(result.returncode == 0, f"killed: the replay failed: {result.stderr.strip()}")
    check("cut short" in result.stderr, f"killed: the replay does not say where it ended: "
          f"{result.stderr.strip()!r}")
    replayed = read(os.path.join(game.folder, "replayed.log")).splitlines()
    # Each frame's line goes to the log after it went to the recording: the
    # kill may fall between the two.
    frames = len(replayed)
    check(frames >= len(recorded) and frames <= len(recorded) + 1 and
          replayed[:len(recorded)] == recorded,
          f"killed: {frames} frames replayed, {len(recorded)} logged while playing")
    return f"{frames} frames kept and replayed ({frames * 0.025:.1f} s)"


VALUE_OPTIONS = ("--data", "--record", "--replay", "--log")
PLAIN_OPTIONS = ("--windowed", "--fullscreen", "--integer-scaling", "--no-pause", "--mute",
                 "--help", "-h", "--version", "-V")


def expected_status(folder, arguments):
    """What the program must answer to a command line: 2 for a mistake in it
    (anywhere, even after --help), 0 for help or the version, 2 for a data
    folder that is none, 1 for a file it refuses, None for a line that plays."""
    chosen, answers = {}, False
    i = 0
    while i < len(arguments):
        argument = arguments[i]
        name, equals, value = argument.partition("=") if argument.startswith("--") else (
            argument, "", "")
        if name not in VALUE_OPTIONS + PLAIN_OPTIONS:
            return 2
        if name not in VALUE_OPTIONS:
            if equals:
                return 2
            answers = answers or name in ("--help", "-h", "--version", "-V")
        else:
            if not equals:
                if i + 1 == len(arguments) or arguments[i + 1].startswith("-"):
                    return 2
                i += 1
                value = arguments[i]
            if not value:
                return 2
            chosen[name] = value
        i += 1
    if "--record" in chosen and "--replay" in chosen:
        return 2
    if answers:
        return 0
    path = lambda name: os.path.join(folder, chosen[name])
    if "--data" in chosen and not os.path.isdir(path("--data")):
        return 2
    same = lambda a, b: a in chosen and b in chosen and os.path.normpath(path(a)) == \
        os.path.normpath(path(b))
    if same("--log", "--replay") or same("--log", "--record"):
        return 1
    if "--replay" in chosen and chosen["--replay"] != "good.qnr":
        return 1
    if "--log" in chosen and (os.path.isfile(path("--log")) or
                              not os.path.isdir(os.path.dirname(path("--log")))):
        return 1
    if "--record" in chosen and os.path.exists(path("--record")):
        return 1
    return None


def random_command_line(chance, fresh):
    values = {"--data": [".", "data", "nowhere", "old.log", "-dash"],
              "--record": [fresh("qnr"), fresh("qnr"), "old.qnr", "good.qnr", "-dash.qnr", ""],
              "--replay": ["good.qnr", "good.qnr", "missing.qnr", "old.log", "-dash.qnr"],
              "--log": [fresh("log"), fresh("log"), "old.log", "/dev/null", "good.qnr",
                        "nowhere/x.log", "-dash.log", ""]}
    line = []
    for _ in range(chance.randint(0, 4)):
        kind = chance.random()
        if kind < 0.45:
            name = chance.choice(VALUE_OPTIONS)
            value = chance.choice(values[name])
            if chance.random() < 0.3:
                line.append(f"{name}={value}")
            else:
                line += [name, value] if chance.random() < 0.9 else [name]
        elif kind < 0.85:
            option = chance.choice(PLAIN_OPTIONS)
            line.append(option if chance.random() < 0.93 else option + "=1")
        else:
            line.append(chance.choice(["--bogus", "-x", "-hV", "word", "--", "-", "--mute2",
                                       "--HELP", "--data-", "--record-"]))
    return line


def scenario_random_command_lines():
    """300 random command lines: no crash, no hang, the right exit status;
    a line that plays is stopped with SIGTERM and ends cleanly."""
    import random
    chance = random.Random(28)
    game = Game("random_command_lines")
    folder = game.folder
    game.log.close()
    with open(os.path.join(folder, "old.log"), "w") as f:
        f.write("a log of an earlier run")
    with open(os.path.join(folder, "old.qnr"), "w") as f:
        f.write("not to be overwritten")
    subprocess.run([os.path.join(BUILD, "simrunner"), "--player", "idle", "--frames", "5",
                    "--record", "good.qnr"],
                   cwd=folder, capture_output=True, check=True, timeout=60)
    kept = {name: read(os.path.join(folder, name)) for name in ("old.log", "old.qnr", "good.qnr")}
    counter = iter(range(10000))
    fresh = lambda ending: f"new{next(counter)}.{ending}"
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null",
               QUARNET_MESSAGE_BOXES="stderr", XDG_CONFIG_HOME=os.path.join(folder, "config"))
    tally = {}
    for run in range(300):
        line = random_command_line(chance, fresh)
        expected = expected_status(folder, line)
        process = subprocess.Popen(["./QuarnetDemo", *line], cwd=folder, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        plays = expected is None
        if plays:
            time.sleep(0.5)
            process.send_signal(signal.SIGTERM)
            expected = 0
        try:
            out, err = process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            raise Failure(f"run {run}: {line} hangs")
        check(process.returncode >= 0, f"run {run}: {line} crashed (signal {-process.returncode})")
        check(process.returncode == expected,
              f"run {run}: {line} ended {process.returncode}, expected {expected}: {err[-300:]!r}")
        if expected == 2:
            check(b"Usage: QuarnetDemo" in err or b"--data" in err, f"run {run}: {line}: {err!r}")
        for name, contents in kept.items():
            check(read(os.path.join(folder, name)) == contents, f"run {run}: {line} changed {name}")
        outcome = "played" if plays else f"exit {expected}"
        tally[outcome] = tally.get(outcome, 0) + 1
    return "300 lines: " + ", ".join(f"{n} {outcome}" for outcome, n in sorted(tally.items()))


def scenario_missing_data():
    """No data folder: one message listing the places searched, on standard error
    too, and none for each missing file; the title still runs."""
    game = Game("missing_data", data=False).start()
    try:
        game.wait_until(INTRO_SECONDS + 0.5)
        game.screenshot("title")
        code = game.quit(from_game=False)
        output = game.output()
        check("Der Ordner data" in output, "missing data: no message about the data folder")
        check(output.count("[Meldung]") == 1, f"missing data: not one message: {output}")
        for message in ("error menuebild", "error logo", "Can't open wavefile *.qnw"):
            check(message not in output, f"missing data: a message per file ('{message}')")
        check(code == 0, f"missing data: exit code {code}")
        return "one message about the data folder"
    finally:
        game.stop()


def scenario_missing_sound_library():
    """Without libsonorix.so the loader refuses to start the program."""
    game = Game("missing_sound_library", libraries=False).start()
    code = game.finish(within=5)
    output = game.output()
    check(code != 0, "missing libsonorix.so: the program started anyway")
    check("libsonorix.so" in output, f"missing libsonorix.so: unexpected error: {output.strip()}")
    return output.strip().splitlines()[-1]


def peak(samples, start, end):
    return max((abs(s) for s in samples[max(start, 0):end]), default=0)


def scenario_intro_skipped():
    """Space, Return and Escape each skip the intro: the title shows at once,
    neither starts a game nor leaves, and the start sound fades out (the title
    music is left out, so it is all that is heard): soon after the key, and
    without a click, its last milliseconds far quieter than it was (a cut
    ends at full level)."""
    results = []
    for key in ("space", "Return", "Escape"):
        game = Game(f"intro_skipped_{key.lower()}", remove_data=("menuemusik.qnw",)).start()
        try:
            game.wait_until(1.0)   # the first intro picture shows until about 3 s
            skipped_at = game.elapsed()
            game.hold(key, seconds=0.3)
            game.wait_until(skipped_at + 0.6)
            title = game.screenshot("title")
            shown_at = game.elapsed()
            match = picture_match(title, os.path.join(BUILD, "data", "bSplash.bmp"), 80, 168, key=7)
            check(match > 0.97, f"{key}: no title {shown_at:.1f} s after the start ({match:.1%} match)")
            check(game.process.poll() is None, f"{key}: the key that skipped ended the program")
            code = game.quit(from_game=False)
            check(code == 0, f"{key}: exit code {code}")
        finally:
            game.stop()
        with open(game.audio, "rb") as f:
            data = f.read()
        samples = struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])
        heard = [i for i in range(0, len(samples), CHANNELS) if samples[i] or samples[i + 1]]
        check(heard, f"{key}: the start sound was not heard")
        first, last = heard[0], heard[-1] + CHANNELS
        lasted = (last - first) / CHANNELS / RATE
        check(lasted < skipped_at + 0.5, f"{key}: the start sound went on for {lasted:.2f} s "
                                         f"after it began; the key came at {skipped_at:.2f} s")
        milliseconds = RATE // 1000 * CHANNELS
        playing = peak(samples, last - 145 * milliseconds, last - 45 * milliseconds)
        ending = peak(samples, last - 5 * milliseconds, last)
        check(ending < playing // 4, f"{key}: the start sound is cut off (peak {ending} in its "
                                     f"last 5 ms, {playing} before)")
        results.append(f"{key}: title at {shown_at:.1f} s, sound {lasted:.2f} s, "
                       f"peak {playing} -> {ending} in its last 5 ms")
    return "; ".join(results)


def check_screen_shows_frame(game, label, area):
    """The X screen shows the frame the game drew (its S shot) scaled into
    `area` (left, top, width, height): every pixel that stays the same on the
    screen while the shot is taken matches the shot at that place, but for a
    few stars that pass by at the moment of the shot."""
    left, top, width, height = area
    before, screen_width = x_screen_bytes(os.path.join(game.folder, f"{label}-screen-before.png"))
    game.screenshot(label)
    after, _ = x_screen_bytes(os.path.join(game.folder, f"{label}-screen-after.png"))
    expected = rgb_bytes(os.path.join(game.folder, f"{label}.bmp"), (width, height))
    before, after, expected = (pixels.translate(TOP_FIVE_BITS) for pixels in (before, after, expected))
    # The frame-rate counter (two 16 x 16 digits at (1, 1)) can read one more or
    # less on the shot's frame than on the screen around it: left out, as the
    # passing stars are.
    counter_width, counter_height = 40 * width // 800, 20 * height // 600
    still = matching = 0
    for y in range(height):
        row = ((top + y) * screen_width + left) * 3
        for x in range(0, width * 3, 3):
            if y < counter_height and x < counter_width * 3:
                continue
            shown = before[row + x:row + x + 3]
            if shown != after[row + x:row + x + 3]:
                continue   # a star or the ship moved here
            still += 1
            matching += shown == expected[(y * width) * 3 + x:(y * width) * 3 + x + 3]
    check(still > 0.9 * width * height,
          f"{label}: only {still} of {width * height} pixels stood still on the screen")
    check(matching >= still - still // 1000,
          f"{label}: {still - matching} of {still} still pixels differ from the game's frame "
          f"scaled to {width} x {height} at {left}, {top}")
    return f"{label} {matching}/{still}"


def scenario_screen_shows_frame():
    """The title on the X screen, full screen at 1024 x 768 (stretched 1.28
    times) and, after Alt+Enter, in the 800 x 600 window, then full screen
    again: the pixels the game drew, in the places they belong."""
    game = Game("screen_shows_frame").start()
    try:
        game.wait_until(INTRO_SECONDS + 1.0)
        results = [check_screen_shows_frame(game, "fullscreen", (0, 0, 1024, 768))]
        game.hold("alt", "Return")
        time.sleep(0.8)
        results.append(check_screen_shows_frame(game, "window", (112, 84, 800, 600)))
        game.hold("alt", "Return")
        time.sleep(0.8)
        results.append(check_screen_shows_frame(game, "fullscreen-again", (0, 0, 1024, 768)))
        code = game.quit(from_game=False)
        check(code == 0, f"screen_shows_frame: exit code {code}")
        return ", ".join(results)
    finally:
        game.stop()


def scenario_integer_scaling():
    """--integer-scaling full screen at 1024 x 768: the frame at its own size in
    the middle (the largest whole multiple that fits is 1), black around it."""
    game = Game("integer_scaling", arguments=["--integer-scaling"]).start()
    try:
        game.wait_until(INTRO_SECONDS + 1.0)
        shown = check_screen_shows_frame(game, "sharp", (112, 84, 800, 600))
        screen, width = x_screen_bytes(os.path.join(game.folder, "borders.png"))
        lit = sum(1 for y in (0, 40, 83, 684, 767) for x in range(width)
                  if screen[(y * width + x) * 3:(y * width + x) * 3 + 3] != b"\0\0\0")
        check(lit == 0, f"integer scaling: {lit} lit pixels in the black borders")
        code = game.quit(from_game=False)
        check(code == 0, f"integer scaling: exit code {code}")
        return shown + ", borders black"
    finally:
        game.stop()


def check_resized_frames(game, table):
    """Resizes the game's window to each size of `table` (size, the frame's
    area in it: left, top, width, height) and checks that the frame fills the
    area and the bars around it are black."""
    window = game.window_ids()[0]
    subprocess.run(["xdotool", "windowmove", str(window), "0", "0"], check=True)
    results = []
    for size, area in table:
        subprocess.run(["xdotool", "windowsize", str(window), *map(str, size)], check=True)
        time.sleep(0.8)
        shown = window_size(window)
        check(shown == f"{size[0]}x{size[1]}", f"the window is {shown}, not {size}")
        results.append(check_screen_shows_frame(game, f"window-{size[0]}x{size[1]}", area))
        screen, width = x_screen_bytes(os.path.join(game.folder, f"bars-{size[0]}.png"))
        left, top, frame_width, frame_height = area
        bars = [(x, y) for x in range(0, size[0], 7) for y in range(0, size[1], 7)
                if not (left <= x < left + frame_width and top <= y < top + frame_height)]
        lit = sum(1 for x, y in bars if screen[(y * width + x) * 3:(y * width + x) * 3 + 3] != b"\0\0\0")
        check(lit == 0, f"{size}: {lit} of {len(bars)} pixels of the bars are not black")
    return results


def scenario_window_resized():
    """The window resized (as a window manager does when the player drags its
    edge or maximises it): the frame keeps its 4:3 shape in the middle of the
    window, black bars beside or above and below it, and the last size is the
    window's size at the next start. With --integer-scaling the frame keeps a
    whole multiple of its size, with bars on every side."""
    game = Game("window_resized", arguments=["--windowed"]).start()
    try:
        game.wait_until(INTRO_SECONDS + 1.0)
        # window size: the frame's place in it
        results = check_resized_frames(game, (((1024, 768), (0, 0, 1024, 768)),
                                              ((800, 700), (0, 50, 800, 600)),
                                              ((1000, 600), (100, 0, 800, 600))))
        code = game.quit(from_game=False)
        check(code == 0, f"window resized: exit code {code}")
        with open(game.settings) as f:
            text = f.read()
        check("window-size = 1000x600" in text, f"settings file: {text!r}")
    finally:
        game.stop()
    again = Game("window_resized_again", arguments=["--windowed", "--integer-scaling"])
    shutil.copytree(game.config, again.config)
    again.start()
    try:
        again.wait_until(INTRO_SECONDS + 0.5)
        size = window_size(again.window_ids()[0])
        check(size == "1000x600", f"second start: window {size}, expected 1000x600")
        results += check_resized_frames(again, (((1000, 700), (100, 50, 800, 600)),))
        code = again.quit(from_game=False)
        check(code == 0, f"second start: exit code {code}")
    finally:
        again.stop()
    return ", ".join(results) + "; the bars black; 1000x600 again at the next start"


def scenario_no_display():
    """Without a display SDL would fall back to a video driver that shows
    nothing; the game says it has no window and ends with a failure status.
    Asked for by name, that driver runs the game."""
    game = Game("no_display").start(unset=("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"))
    code = game.finish(within=10)
    output = game.output()
    check(code not in (None, 0), f"no display: exit code {code}")
    check("no display to show the game on" in output, f"no display: unexpected output: {output}")
    check("Can\u00b4t create window" in output, f"no display: no window message: {output}")
    asked = Game("offscreen_asked_for").start(unset=("DISPLAY",), SDL_VIDEODRIVER="offscreen")
    try:
        asked.wait_until(3)
        check(asked.process.poll() is None, f"offscreen asked for: ended: {asked.output()}")
    finally:
        asked.stop()
    return f"exit code {code} without a display"


def scenario_smoke():
    """Start, Escape twice, exit code 0."""
    game = Game("smoke").start()
    try:
        game.wait_until(INTRO_SECONDS + 0.5)
        code = game.quit(from_game=False)
        check(code == 0, f"smoke: exit code {code}")
        return "exit code 0"
    finally:
        game.stop()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def refused(folder, arguments, reason):
    """The program refuses a recording before any window opens, naming the file."""
    result = subprocess.run(["./QuarnetDemo", *arguments], cwd=folder, capture_output=True,
                            text=True, timeout=10)
    check(result.returncode != 0, f"{arguments}: accepted (exit code 0)")
    check(arguments[1] in result.stderr and reason in result.stderr,
          f"{arguments}: the message does not say {arguments[1]!r} and {reason!r}: {result.stderr!r}")


def scenario_record_replay():
    """A real game recorded, then replayed by the runner and in the real window:
    the same frame log, the same screenshots."""
    game = Game("record_replay", arguments=["--record", "game.qnr", "--log", "recorded.log"]).start()
    try:
        game.wait_until(INTRO_SECONDS + 0.5)
        game.hold("space")                  # a game starts
        for _ in range(7):                  # the texts moved on (Space is locked 1 s after each)
            time.sleep(1.2)
            game.hold("space")
        for _ in range(4):                  # a fight, firing and steering
            game.hold("Control_L", "Up", seconds=0.6)
            game.hold("Control_L", "Down", "Right", seconds=0.6)
        game.screenshot("fight")
        game.hold("Control_L", "Left", seconds=0.5)
        game.hold("e")
        time.sleep(0.6)
        game.screenshot("title_after")
        code = game.quit(from_game=False)
        check(code == 0, f"recording: exit code {code}")
    finally:
        game.stop()
    recording = os.path.join(game.folder, "game.qnr")
    shots = sorted(f for f in os.listdir(game.folder) if f.endswith("Shot.bmp"))
    check(len(shots) >= 2, f"recording: {len(shots)} screenshots, expected at least 2")

    # The runner, headless on its virtual clock, in a folder of its own.
    runner = os.path.join(game.folder, "runner")
    os.makedirs(runner)
    for entry in ("data", "demolevel.qnl"):
        os.symlink(os.path.join(BUILD, entry), os.path.join(runner, entry))
    result = subprocess.run([os.path.join(BUILD, "simrunner"), "--replay", recording,
                             "--log", "replayed.log"], cwd=runner, capture_output=True, text=True)
    check(result.returncode == 0, f"runner: exit code {result.returncode}: {result.stderr}")
    recorded_log = read(os.path.join(game.folder, "recorded.log"))
    check(b" game " in recorded_log and b"shots=0 " in recorded_log and
          any(b" game " in line and b"shots=0 " not in line for line in recorded_log.splitlines()),
          "recording: no shot was fired in the game")
    check(read(os.path.join(runner, "replayed.log")) == recorded_log,
          "runner: its frame log differs from the one the program wrote")
    for shot in shots:
        check(read(os.path.join(runner, shot)) == read(os.path.join(game.folder, shot)),
              f"runner: {shot} differs from what the program saw")

    # The real window plays it back too.
    window = Game("record_replay_window", arguments=["--replay", "game.qnr", "--log", "replayed.log"])
    shutil.copy2(recording, window.folder)
    window.start()
    try:
        frames = recorded_log.count(b"\n")
        # The log is complete once the replay is over; a busy machine plays it slower.
        replayed = os.path.join(window.folder, "replayed.log")
        deadline = time.monotonic() + INTRO_SECONDS + frames * 0.025 * 3 + 10
        while time.monotonic() < deadline and b"the program ends" not in (
                read(replayed) if os.path.exists(replayed) else b""):
            time.sleep(0.2)
        # The closing picture's first second, then its wait for Escape; pressed
        # again while the program runs, since a busy machine can show the
        # picture late or miss a short press.
        time.sleep(1.2)
        for _ in range(5):
            window.hold("Escape", seconds=0.3)
            try:
                window.process.wait(timeout=2)
                break
            except subprocess.TimeoutExpired:
                pass
        code = window.finish(within=2)
        check(code == 0, f"replay: exit code {code}")
    finally:
        window.stop()
    check(read(os.path.join(window.folder, "replayed.log")) == recorded_log,
          "replay: the window's frame log differs from the recorded one")
    for shot in shots:
        check(read(os.path.join(window.folder, shot)) == read(os.path.join(game.folder, shot)),
              f"replay: {shot} differs from what the program saw when recording")

    # Escape stops a replay: the closing picture, Escape again, the end; the log
    # so far is the recorded one's beginning.
    stopped = Game("record_replay_stopped", arguments=["--replay", "game.qnr", "--log", "stopped.log"])
    shutil.copy2(recording, stopped.folder)
    stopped.start()
    try:
        stopped.wait_until(INTRO_SECONDS + 3.0)
        code = stopped.quit(from_game=False)
        check(code == 0, f"stopped replay: exit code {code}")
    finally:
        stopped.stop()
    lines = read(os.path.join(stopped.folder, "stopped.log")).splitlines()
    check(len(lines) >= 2 and lines[-1].startswith(b"the program ends after frame "),
          "stopped replay: the log does not end with the program")
    check(len(lines) < frames and recorded_log.startswith(b"\n".join(lines[:-1]) + b"\n"),
          f"stopped replay: {len(lines) - 1} frames logged, not the first ones of {frames - 1}")

    # Refused: an existing file as a recording's target, a damaged or foreign
    # recording. (One cut short plays: see killed_recording.)
    before = read(recording)
    refused(game.folder, ["--record", "game.qnr"], "exists already")
    check(read(recording) == before, "--record changed an existing file")
    damaged = bytearray(before)
    damaged[len(damaged) // 2] ^= 0x01
    with open(os.path.join(game.folder, "damaged.qnr"), "wb") as f:
        f.write(damaged)
    refused(game.folder, ["--replay", "damaged.qnr"], "is damaged")
    refused(game.folder, ["--replay", "recorded.log"], "not a recording")
    return f"{frames - 1} frames replayed alike by the runner and the window, {len(shots)} screenshots"


def window_size(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", str(window)],
                         capture_output=True, text=True).stdout
    size = [line.split()[-1] for line in out.splitlines() if "Geometry" in line]
    return size[0] if size else "?"


def scenario_options():
    """--help and --version answer and end; a wrong option ends with 2 before any window."""
    game = Game("options")
    run = lambda *arguments: subprocess.run(["./QuarnetDemo", *arguments], cwd=game.folder,
                                            capture_output=True, text=True, timeout=10)
    shown = run("--help")
    check(shown.returncode == 0 and shown.stdout.startswith("Usage: QuarnetDemo"),
          f"--help: exit code {shown.returncode}, output {shown.stdout[:60]!r}")
    version = run("--version")
    check(version.returncode == 0 and version.stdout.startswith("QuarnetDemo "),
          f"--version: exit code {version.returncode}, output {version.stdout!r}")
    for arguments, said in ((["--bogus"], "unknown option '--bogus'"),
                            (["--data"], "--data needs a folder name"),
                            (["--data", os.path.join(game.folder, "nowhere")], "no such folder")):
        started = time.monotonic()
        refused = run(*arguments)
        took = time.monotonic() - started
        check(refused.returncode == 2, f"{arguments}: exit code {refused.returncode}, expected 2")
        check(said in refused.stderr, f"{arguments}: standard error says {refused.stderr[:80]!r}")
        check(not subprocess.run(["xdotool", "search", "--name", "^Quarnet$"],
                                 capture_output=True, text=True).stdout.split(),
              f"{arguments}: a window opened")
        check(took < 2, f"{arguments}: took {took:.1f} s")
    game = Game("data_option", data=False, level=False, arguments=["--data", BUILD]).start()
    try:
        game.wait_until(INTRO_SECONDS + 0.5)
        title = game.screenshot("title")
        match = picture_match(title, os.path.join(BUILD, "data", "bSplash.bmp"), 80, 168, key=7)
        check(match > 0.97, f"--data: no title picture ({match:.1%} match)")
        code = game.quit(from_game=False)
        check(code == 0, f"--data: exit code {code}")
        check("Meldung" not in game.output(), f"--data: a picture was missed: {game.output()!r}")
    finally:
        game.stop()
    return "help, version, three refusals with exit code 2, and the data of --data DIR used"


def scenario_mute():
    """No audio output: the game plays on silently, says why once on standard
    error and shows a line on the title; with --mute it tries no device."""
    broken = {"SDL_AUDIODRIVER": "no-such-driver"}
    game = Game("no_sound_device", environment=broken).start()
    try:
        game.wait_until(INTRO_SECONDS + 0.5)
        title = game.screenshot("title")
        notice = lit_share(title, (200, 555, 600, 580))
        check(notice > 0.02, f"no audio: no line on the title ({notice:.1%} lit)")
        game.wait_until(INTRO_SECONDS + 6.0)
        later = lit_share(game.screenshot("title_later"), (200, 555, 600, 580))
        check(later < notice / 4, f"no audio: the title's line stays ({later:.1%} lit)")
        game.hold("space")
        time.sleep(1.0)
        code = game.quit(from_game=True)
        output = game.output()
        check(output.count("no sound (") == 1 and "no-such-driver" in output,
              f"no audio: not one line with the device's reason: {output[-300:]!r}")
        check("DirectSound" not in output, f"no audio: a sound box: {output!r}")
        check(code == 0, f"no audio: exit code {code}")
    finally:
        game.stop()
    game = Game("mute", arguments=["--mute"], environment=broken).start()
    try:
        game.wait_until(INTRO_SECONDS + 0.5)
        title = game.screenshot("title")
        match = picture_match(title, os.path.join(BUILD, "data", "bSplash.bmp"), 80, 168, key=7)
        check(match > 0.97, f"--mute: no title picture ({match:.1%} match)")
        game.hold("space")
        time.sleep(1.0)
        for _ in range(3):
            game.hold("space", seconds=0.1)
            game.hold("Control_L", "Up", seconds=0.5)
        play = game.screenshot("game")
        bar = picture_match(play, os.path.join(BUILD, "data", "bStatus.bmp"), 0, 0, key=0,
                            region=(0, 0, 200, 103))
        check(bar > 0.9, f"--mute: the game is not drawn ({bar:.1%} match)")
        quit_code = game.quit(from_game=True)
        check(quit_code == 0, f"--mute: exit code {quit_code}")
        check("DirectSound" not in game.output(), f"--mute: a sound box: {game.output()!r}")
        check("no sound (" not in game.output(), f"--mute: told of no sound: {game.output()!r}")
        return (f"without --mute a game ran silently, its line {notice:.1%} lit then {later:.1%}; "
                "with it a game ran, exit 0")
    finally:
        game.stop()


def scenario_settings_remembered():
    """Alt+Enter and the volume keys are kept in the settings file for the next start."""
    game = Game("settings_remembered", arguments=["--fullscreen"]).start()
    try:
        game.wait_until(INTRO_SECONDS + 0.5)
        full = window_size(game.window_ids()[0])
        game.hold("alt+Return", seconds=0.3)
        time.sleep(0.5)
        for _ in range(3):   # each press is one step; held long enough for a busy machine
            game.hold("minus", seconds=0.3)
            time.sleep(0.3)
        text = ""
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline and not ("fullscreen = no" in text and "volume = 70" in text):
            time.sleep(0.2)
            with open(game.settings) as f:
                text = f.read()
        check("fullscreen = no" in text and "volume = 70" in text, f"settings file: {text!r}")
        code = game.quit(from_game=False)
        check(code == 0, f"settings: exit code {code}")
    finally:
        game.stop()
    again = Game("settings_remembered_again")
    shutil.copytree(game.config, again.config)
    again.start()
    try:
        again.wait_until(INTRO_SECONDS + 0.5)
        size = window_size(again.window_ids()[0])
        check(size == "800x600", f"second start: window {size}, expected 800x600 (was {full})")
        code = again.quit(from_game=False)
        check(code == 0, f"second start: exit code {code}")
        return f"full screen {full}, then remembered as a window {size}, volume 70"
    finally:
        again.stop()


def scenario_pause_in_background():
    """A game whose window loses the focus goes silent and stands still; back in
    front its music plays on. With --no-pause it goes on in the background."""
    results = []
    for arguments, pauses in (([], True), (["--no-pause"], False)):
        name = "pause_in_background" + ("_off" if not pauses else "")
        game = Game(name, arguments=arguments).start()
        try:
            game.wait_until(INTRO_SECONDS + 0.5)
            window = [w for w in game.window_ids() if window_size(w) != "?"][0]
            game.hold("space")
            time.sleep(1.5)
            before = game.screenshot("before")
            playing_from = game.elapsed()
            time.sleep(1.5)
            playing_to = game.elapsed()
            give_focus(None)
            time.sleep(0.5)
            time.sleep(2.5)
            give_focus(window)
            time.sleep(0.5)
            back_from = game.elapsed()
            time.sleep(1.5)
            back_to = game.elapsed()
            after = game.screenshot("after")
            code = game.quit(from_game=True)
            check(code == 0, f"{name}: exit code {code}")
            # The captured sound runs a little behind the clock here, so the pause
            # is looked for as the longest silence between playing and back.
            silence = longest_silence(audio_window(game.audio, playing_from - 0.5, back_to))
            playing = rms(audio_window(game.audio, playing_from, playing_to))
            back = rms(audio_window(game.audio, back_from, back_to))
            check(playing > 300 and back > 300,
                  f"{name}: the game is silent in front (RMS {playing:.0f}, {back:.0f})")
            if pauses:
                check(silence > 2.0, f"{name}: only {silence:.2f} s of silence in the background")
            else:
                # A loaded machine can leave a gap of half a second in the capture;
                # a pause is four times as long.
                check(silence < 1.0, f"{name}: {silence:.2f} s of silence in the background")
            check(before != after, f"{name}: the game did not go on after the focus came back")
            results.append(f"{name}: {silence:.2f} s silent, RMS {playing:.0f} before, {back:.0f} after")
        finally:
            game.stop()
    return "; ".join(results)


SCENARIOS = {
    "record_replay": scenario_record_replay,
    "smoke": scenario_smoke,
    "screen_shows_frame": scenario_screen_shows_frame,
    "full_tour": scenario_full_tour,
    "laser_heard": scenario_laser_heard,
    "close_in_intro": lambda: close_in("intro"),
    "close_in_title": lambda: close_in("title"),
    "close_in_game": lambda: close_in("game"),
    "close_in_closing_wait": lambda: close_in("closing_wait"),
    "stop_on_term": lambda: stop_by("SIGTERM"),
    "stop_on_int": lambda: stop_by("SIGINT"),
    "stop_on_hup": lambda: stop_by("SIGHUP"),
    "killed_recording": scenario_killed_recording,
    "random_command_lines": scenario_random_command_lines,
    "missing_data": scenario_missing_data,
    "missing_sound_library": scenario_missing_sound_library,
    "options": scenario_options,
    "mute": scenario_mute,
    "settings_remembered": scenario_settings_remembered,
    "pause_in_background": scenario_pause_in_background,
    "integer_scaling": scenario_integer_scaling,
    "no_display": scenario_no_display,
    "intro_skipped": scenario_intro_skipped,
    "window_resized": scenario_window_resized,
}


def main():
    names = sys.argv[2:] or list(SCENARIOS)
    os.makedirs(ARTIFACTS, exist_ok=True)
    passed = failed = 0
    for name in names:
        try:
            detail = SCENARIOS[name]()
            passed += 1
            print(f"PASS {name}: {detail}", flush=True)
        except Failure as failure:
            failed += 1
            print(f"FAIL {name}: {failure} (see {os.path.join(ARTIFACTS, name)})", flush=True)
    print(f"e2e: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
