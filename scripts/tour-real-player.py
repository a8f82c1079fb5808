#!/usr/bin/env python3
"""Plays one tour in the real program with the moves of the runner's players
of fixed habit, by xdotool, and keeps its recording and frame log:

    scripts/with-xvfb.sh scripts/tour-real-player.py idle|weaving OUT [BUILD_DIR] [SECONDS]

writes OUT.qnr and OUT.log. The idle player presses Space once on the title and
nothing more; the weaving player then holds fire, up for a second and down for
a second in turn, and holds right (for four seconds, then left for four) a
tenth of every 0.4 s, as tools/simrunner/TourPlayer.cpp does frame by frame.
It stops when the game is over or after SECONDS (default 800) of play.
scripts/tour-curve.sh draws the logs over the runner's spread."""
import os
import subprocess
import sys
import time

HELD_FOR = {"weave": 1.0, "drift": 4.0, "nudge_every": 0.4, "nudge": 0.1}


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False)


def last_lines(log, count):
    try:
        with open(log) as file:
            return file.read().split("\n")[-count - 1:]
    except FileNotFoundError:
        return []


def on_title(log):
    return any(" title " in line for line in last_lines(log, 2))


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("idle", "weaving"):
        sys.exit(__doc__)
    habit, out = sys.argv[1], os.path.abspath(sys.argv[2])
    build = sys.argv[3] if len(sys.argv) > 3 else "build"
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 800
    log = out + ".log"
    game = subprocess.Popen(["./QuarnetDemo", "--windowed", "--mute", "--record", out + ".qnr",
                             "--log", log], cwd=build, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and not on_title(log):
        time.sleep(0.1)
    time.sleep(0.3)
    # The keyboard is read once a frame: every key is held long enough to be seen.
    xdotool("keydown", "space")
    time.sleep(0.15)
    xdotool("keyup", "space")
    start = time.monotonic()
    held = set()

    def hold(keys):
        for key in held - keys:
            xdotool("keyup", key)
        for key in keys - held:
            xdotool("keydown", key)
        held.clear()
        held.update(keys)

    while True:
        played = time.monotonic() - start
        if played > seconds or (played > 5 and on_title(log)):
            break
        if habit == "weaving":
            keys = {"Control_L", "Up" if int(played / HELD_FOR["weave"]) % 2 == 0 else "Down"}
            if played % HELD_FOR["nudge_every"] < HELD_FOR["nudge"]:
                keys.add("Right" if int(played / HELD_FOR["drift"]) % 2 == 0 else "Left")
            hold(keys)
        time.sleep(0.005)
    hold(set())
    time.sleep(0.5)
    # E ends a game that is still going, Escape on the title ends the program.
    for key in ["e", "Escape", "Escape", "Escape"]:
        if game.poll() is not None:
            break
        xdotool("keydown", key)
        time.sleep(0.15)
        xdotool("keyup", key)
        time.sleep(3)
    try:
        game.wait(30)
    except subprocess.TimeoutExpired:
        game.kill()
        sys.exit("the program did not end; its recording is cut short")


if __name__ == "__main__":
    main()
