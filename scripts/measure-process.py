#!/usr/bin/env python3
"""Whole-process figures of the real QuarnetDemo program.

Usage: measure-process.py [--display N] [--runs N] BUILD_DIR [OUT_DIR]

Runs the built program in an 800 x 600 window with SDL's disk audio driver
writing to /dev/null, and prints one "name value unit" line per figure. The X
server is display :N when given (its screen at least 800 x 600; the window
sits in its middle), else one of its own (Xvfb, 800 x 600, black root) that
takes a free display number by itself, so it never meets another program's.

- startup_ms: from just before the program is started (fork and exec
  included) to the first intro picture on the X screen. The screen is read
  with XGetImage about every millisecond: the picture counts as shown once
  the logo's rows are lit and a row above it is still dark (so a window
  that is cleared to white or grey does not count). Median of five runs.
- title_cpu_percent, fight_cpu_percent: utime + stime of the process (all
  its threads, from /proc/PID/stat) over 10 s of wall time, as a share of
  one core. At the title after the intro; in a game from the first fight
  on, holding Ctrl and sweeping up and down as a player does. The median
  of --runs runs (default 3), each run's figure after it.
- program_peak_rss_mb: the program's peak resident set (VmHWM) at the end
  of a run (intro, title and about 25 s of a game); the largest of the runs.
- long_game_peak_rss_mb: peak resident set of simrunner playing a seeded
  random game of 20000 frames (8 min 20 s of game time) on the headless
  host, from the kernel's rusage of the finished child (the runner keeps no
  sound when it writes none).

Screen grabs of the title and the fight are left in OUT_DIR for checking.
"""
import argparse
import ctypes
import os
import statistics
import subprocess
import time

from process_figures import cpu_seconds, peak_rss_mb, start_x_server, stop

ARGUMENTS = argparse.ArgumentParser(description="Whole-process figures of QuarnetDemo.")
ARGUMENTS.add_argument("--display", type=int, help="an X server's display number to use")
ARGUMENTS.add_argument("--runs", type=int, default=3, help="runs at the title and in a fight")
ARGUMENTS.add_argument("build")
ARGUMENTS.add_argument("out", nargs="?")
OPTIONS = ARGUMENTS.parse_args()
BUILD = os.path.abspath(OPTIONS.build)
OUT = os.path.abspath(OPTIONS.out or os.path.join(BUILD, "measure"))
WIDTH, HEIGHT = 800, 600
# The first intro picture: the logo, 400 x 86 at (200, 257).
LOGO_ROWS = (280, 320)
DARK_ROWS = (100, 140)
PERIOD_S = 10.0


# ---------------------------------------------------------------- the X screen

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Reads rows of the root window of an X display."""
    Z_PIXMAP = 2

    def __init__(self, display_name):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XGetImage.restype = ctypes.POINTER(XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise SystemExit(f"cannot open X display {display_name}")
        self.root = x11.XDefaultRootWindow(self.display)
        # The window is centred on the screen (no window manager moves it).
        self.left = (x11.XDisplayWidth(self.display, 0) - WIDTH) // 2
        self.top = (x11.XDisplayHeight(self.display, 0) - HEIGHT) // 2
        libc = ctypes.CDLL(None)
        libc.free.argtypes = [ctypes.c_void_p]
        self.free = libc.free

    def lit_share(self, rows):
        """Share of the bytes of rows [top, bottom) that are not zero."""
        top, bottom = rows
        all_planes = ctypes.c_ulong(-1).value
        image = self.x11.XGetImage(self.display, self.root, self.left, self.top + top, WIDTH,
                                   bottom - top, all_planes, self.Z_PIXMAP)
        size = image.contents.bytes_per_line * image.contents.height
        data = ctypes.string_at(image.contents.data, size)
        # What XDestroyImage (a macro) does for an image of our own.
        self.free(image.contents.data)
        self.x11.XFree(image)
        # 32-bit pixels: blue, green, red and a byte that is not colour.
        colour = data[0::4] + data[1::4] + data[2::4]
        return (len(colour) - colour.count(0)) / len(colour)

    def shows_logo(self):
        return self.lit_share(LOGO_ROWS) > 0.05 and self.lit_share(DARK_ROWS) < 0.01


# ---------------------------------------------------------------- the program

def start_game(display, log, extra_env):
    env = dict(os.environ)
    env.update({"DISPLAY": display, "QUARNET_WINDOWED": "1", "SDL_AUDIODRIVER": "disk",
                "SDL_DISKAUDIOFILE": "/dev/null", "QUARNET_MESSAGE_BOXES": "stderr"})
    env.update(extra_env)
    return subprocess.Popen(["./QuarnetDemo"], cwd=BUILD, env=env, stdout=log,
                            stderr=subprocess.STDOUT)



def core_share(pid, seconds):
    """Percent of one core the process used over `seconds` of wall time."""
    cpu_before, wall_before = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    cpu_after, wall_after = cpu_seconds(pid), time.monotonic()
    return 100.0 * (cpu_after - cpu_before) / (wall_after - wall_before)


def hold(display, *keys, seconds=0.2):
    # The game polls the keyboard once a frame: hold keys long enough to be seen.
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "keydown", *keys], env=env, check=True)
    time.sleep(seconds)
    subprocess.run(["xdotool", "keyup", *keys], env=env, check=True)


def grab(display, name):
    subprocess.run(["import", "-window", "root", os.path.join(OUT, name)],
                   env=dict(os.environ, DISPLAY=display), check=False)


# ---------------------------------------------------------------- the figures

def startup_ms(display, screen, log, extra_env):
    stop_at = time.monotonic() + 10
    started = time.monotonic()
    game = start_game(display, log, extra_env)
    try:
        while time.monotonic() < stop_at:
            if screen.shows_logo():
                return 1000.0 * (time.monotonic() - started)
            if game.poll() is not None:
                raise SystemExit(f"the program ended with {game.returncode} before the intro")
        raise SystemExit("no intro picture within 10 s")
    finally:
        stop(game)
        time.sleep(0.3)   # let the server drop the window before the next run


def title_and_fight(display, log, extra_env, suffix):
    game = start_game(display, log, extra_env)
    try:
        time.sleep(4.7 + 1.5)   # the intro blocks for 4.7 s
        grab(display, f"title{suffix}.png")
        title = core_share(game.pid, PERIOD_S)

        # Space starts a game; each later Space moves on past one text step
        # (at most one a second), which brings the first fight.
        hold(display, "space")
        for _ in range(8):
            time.sleep(1.2)
            hold(display, "space", seconds=0.15)
        time.sleep(0.5)
        env = dict(os.environ, DISPLAY=display)
        subprocess.run(["xdotool", "keydown", "ctrl"], env=env, check=True)
        started = time.monotonic()
        cpu_before = cpu_seconds(game.pid)
        sweep = 0
        while time.monotonic() - started < PERIOD_S:
            hold(display, "Up" if sweep % 2 == 0 else "Down", seconds=1.0)
            sweep += 1
        fight = 100.0 * (cpu_seconds(game.pid) - cpu_before) / (time.monotonic() - started)
        grab(display, f"fight{suffix}.png")
        subprocess.run(["xdotool", "keyup", "ctrl"], env=env, check=True)
        return title, fight, peak_rss_mb(game.pid)
    finally:
        stop(game)


def long_game_peak_rss_mb():
    runner = subprocess.Popen(["./simrunner", "--random", "1", "--frames", "20000"], cwd=BUILD,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(runner.pid, 0)
    runner.returncode = os.waitstatus_to_exitcode(status)
    if runner.returncode != 0:
        raise SystemExit(f"simrunner ended with {runner.returncode}")
    return usage.ru_maxrss / 1024   # kilobytes on Linux


def median_of(name, runs, unit, digits):
    listed = ", ".join(f"{run:.{digits}f}" for run in runs)
    print(f"{name} {statistics.median(runs):.{digits}f} {unit} (runs: {listed})", flush=True)


def measure_program(display, screen, log, extra_env, suffix):
    median_of(f"startup_ms{suffix}", [startup_ms(display, screen, log, extra_env) for _ in range(5)],
              "ms", 0)
    runs = [title_and_fight(display, log, extra_env, f"{suffix}-{run + 1}")
            for run in range(OPTIONS.runs)]
    median_of(f"title_cpu_percent{suffix}", [title for title, _, _ in runs], "%", 1)
    median_of(f"fight_cpu_percent{suffix}", [fight for _, fight, _ in runs], "%", 1)
    print(f"program_peak_rss_mb{suffix} {max(rss for _, _, rss in runs):.1f} MB", flush=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    if OPTIONS.display is not None:
        server, display = None, f":{OPTIONS.display}"
    else:
        server, display = start_x_server(f"{WIDTH}x{HEIGHT}x24", "-br")
    try:
        screen = Screen(display)
        with open(os.path.join(OUT, "program.log"), "w") as log:
            measure_program(display, screen, log, {}, "")
    finally:
        if server:
            server.terminate()
            server.wait()
    print(f"long_game_peak_rss_mb {long_game_peak_rss_mb():.1f} MB")


if __name__ == "__main__":
    main()
