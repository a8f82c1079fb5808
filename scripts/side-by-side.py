#!/usr/bin/env python3
"""QuarnetDemo and powermanga side by side, measured in one run.

Usage: side-by-side.py [--install-peers] [--runs N] [BUILD_DIR]

Both games run at the same time, each windowed under an X server of its own
(Xvfb, 800 x 600), sound to SDL's disk driver writing to /dev/null. Three
phases a run, each measured over the same 10 s of wall time in both
programs (utime + stime of all threads, /proc/PID/stat, as a share of one
core):

- title: both started afresh, measured from 8 s on (QuarnetDemo at its
  title after its intro, powermanga in its attract screen after its intro);
- play: QuarnetDemo replays the fighting tour (tests/replay/tours/, recorded
  by the build into BUILD_DIR/tours/) from its first fight on, which fires
  all the time and weaves; powermanga in its first wave (Return, Return),
  firing with Ctrl and sweeping from side to side;
- busiest: the same replay at the 10 s of the tour with the most enemies,
  shots and emitters (found from the tour's frame log), powermanga started
  afresh and again in its first wave.

For each figure it prints both programs' medians over the runs, each run's
figures, and the ratio (QuarnetDemo / powermanga) of each run and their
median. It also prints the peak resident set of each (VmHWM) and the
machine's load during each phase: the load average at its start and the
share of all the machine's cores busy during it (/proc/stat).

--install-peers installs powermanga first (apt-get, as root or with sudo).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import threading
import time

from process_figures import cpu_seconds, peak_rss_mb, start_x_server, stop

ARGUMENTS = argparse.ArgumentParser(description="QuarnetDemo beside powermanga, in one run.")
ARGUMENTS.add_argument("--install-peers", action="store_true", help="apt-get install powermanga")
ARGUMENTS.add_argument("--runs", type=int, default=3)
ARGUMENTS.add_argument("build", nargs="?", default="build")
OPTIONS = ARGUMENTS.parse_args()
BUILD = os.path.abspath(OPTIONS.build)
TOUR = os.path.join(BUILD, "tours", "fighting-tour")
PEER = "/usr/games/powermanga"
PERIOD_S = 10.0
FRAME_S = 0.025


def install_peers():
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "install", "-y", "powermanga"], check=True)


def sound_to_nothing(display):
    return dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="disk",
                SDL_DISKAUDIOFILE="/dev/null")


def start_ours(display, *arguments):
    env = sound_to_nothing(display)
    env.update({"QUARNET_WINDOWED": "1", "QUARNET_MESSAGE_BOXES": "stderr"})
    return subprocess.Popen(["./QuarnetDemo", *arguments], cwd=BUILD, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start_peer(display, home):
    # A home of its own, so its settings file is made there and not in ours.
    os.makedirs(os.path.join(home, ".config"), exist_ok=True)
    env = sound_to_nothing(display)
    env["HOME"] = home
    return subprocess.Popen([PEER, "--window"], env=env, cwd=home,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)



def machine_ticks():
    with open("/proc/stat") as f:
        values = [int(v) for v in f.readline().split()[1:]]
    idle = values[3] + values[4]
    return sum(values) - idle, sum(values)


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


class Ended(Exception):
    """A program ended before its figures were taken; the run is repeated."""


def measure(processes):
    """Percent of one core each process used over the same PERIOD_S, and the machine's load."""
    load = load_average()
    busy_before, all_before = machine_ticks()
    before = [cpu_seconds(p.pid) for p in processes]
    started = time.monotonic()
    time.sleep(PERIOD_S)
    wall = time.monotonic() - started
    shares = [100.0 * (cpu_seconds(p.pid) - b) / wall for p, b in zip(processes, before)]
    for process in processes:
        if process.poll() is not None:
            raise Ended(f"{process.args[0]} ended with {process.returncode} while measured")
    busy_after, all_after = machine_ticks()
    busy = 100.0 * (busy_after - busy_before) / max(1, all_after - all_before)
    return shares, (load, busy)


def tap(display, key, seconds=0.2):
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "keydown", key], env=env, check=True)
    time.sleep(seconds)
    subprocess.run(["xdotool", "keyup", key], env=env, check=True)


class PeerPlaying:
    """powermanga in its first wave: Return twice, then Ctrl held while it sweeps
    from side to side (up and down would walk its menu to Quit if the ship
    were lost)."""

    def __init__(self, display):
        self.display = display
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self.play)

    def play(self):
        env = dict(os.environ, DISPLAY=self.display)
        tap(self.display, "Return")
        time.sleep(2)
        tap(self.display, "Return")
        time.sleep(2)
        subprocess.run(["xdotool", "keydown", "ctrl"], env=env, check=True)
        sweep = 0
        while not self.stopped.is_set():
            tap(self.display, "Left" if sweep % 2 == 0 else "Right", seconds=1.0)
            sweep += 1
        subprocess.run(["xdotool", "keyup", "ctrl"], env=env, check=True)

    def __enter__(self):
        self.thread.start()
        time.sleep(5)  # into its first wave
        return self

    def __exit__(self, *_):
        self.stopped.set()
        self.thread.join()


def tour_frames():
    """The tour's first fight and its busiest 10 s, as frame numbers of its log."""
    with open(TOUR + ".log") as f:
        rows = [dict(field.split("=") for field in line.split()[2:]) for line in f
                if line.split()[1:2] == ["game"] or line.split()[1:2] == ["title"]]
    busy = [sum(int(row.get(key, 0)) for key in ("enemies", "shots", "emitters")) for row in rows]
    window = int(PERIOD_S / FRAME_S)
    first = next(i for i, row in enumerate(rows) if int(row.get("enemies", 0)) > 0)
    sums = [sum(busy[:window])]
    for i in range(1, len(busy) - window):
        sums.append(sums[-1] + busy[i + window - 1] - busy[i - 1])
    busiest = max(range(len(sums)), key=sums.__getitem__)
    return first + 1, busiest + 1


def wait_for_frame(log_path, frame, game):
    # The log is written in blocks of some 70 lines: it runs a little behind.
    while True:
        if game.poll() is not None:
            raise Ended(f"QuarnetDemo ended with {game.returncode} during the replay")
        if os.path.exists(log_path):
            with open(log_path, "rb") as f:
                if f.read().count(b"\n") >= frame:
                    return
        time.sleep(0.1)


def one_run(ours_display, peer_display, home, first_fight, busiest):
    figures = {}
    ours = start_ours(ours_display)
    peer = start_peer(peer_display, home)
    try:
        time.sleep(8)
        figures["title"] = measure([ours, peer])
        rss = [peak_rss_mb(ours.pid), peak_rss_mb(peer.pid)]
    finally:
        stop(ours)
        stop(peer)
    time.sleep(0.5)

    log_path = os.path.join(home, "replay.log")
    if os.path.exists(log_path):
        os.remove(log_path)  # the last run's, which would count as this one's
    ours = start_ours(ours_display, "--replay", TOUR + ".qnr", "--log", log_path)
    try:
        for phase, frame in (("play", first_fight), ("busiest", busiest)):
            peer = start_peer(peer_display, home)
            try:
                time.sleep(8)  # its intro
                with PeerPlaying(peer_display):
                    wait_for_frame(log_path, frame, ours)
                    figures[phase] = measure([ours, peer])
                rss = [max(rss[0], peak_rss_mb(ours.pid)), max(rss[1], peak_rss_mb(peer.pid))]
            finally:
                stop(peer)
    finally:
        stop(ours)
    return figures, rss


def main():
    if OPTIONS.install_peers:
        install_peers()
    if not os.path.exists(PEER):
        raise SystemExit(f"{PEER} is missing: run with --install-peers")
    if not os.path.exists(TOUR + ".qnr"):
        raise SystemExit(f"{TOUR}.qnr is missing: build the project first")
    first_fight, busiest = tour_frames()
    # The whole 10 s inside the fight, the log's lag taken into account.
    first_fight += 80
    print(f"tour: first fight from frame {first_fight}, busiest 10 s from frame {busiest}",
          flush=True)
    servers = [start_x_server("800x600x24"), start_x_server("800x600x24")]
    home = tempfile.mkdtemp(prefix="side-by-side-")
    runs = []
    try:
        tries = 0
        while len(runs) < OPTIONS.runs:
            tries += 1
            if tries > 2 * OPTIONS.runs:
                raise SystemExit("too many runs ended early")
            try:
                figures, rss = one_run(servers[0][1], servers[1][1], home, first_fight, busiest)
            except Ended as ended:
                print(f"run repeated: {ended}", flush=True)
                continue
            runs.append((figures, rss))
            run = len(runs) - 1
            line = "; ".join(f"{phase} {shares[0]:.1f} / {shares[1]:.1f} % "
                             f"(load {load:.1f}, machine {busy:.0f} % busy)"
                             for phase, (shares, (load, busy)) in figures.items())
            print(f"run {run + 1}: {line}; peak {rss[0]:.1f} / {rss[1]:.1f} MB", flush=True)
    finally:
        for server, _ in servers:
            server.terminate()
        shutil.rmtree(home, ignore_errors=True)

    for phase in ("title", "play", "busiest"):
        ours = [figures[phase][0][0] for figures, _ in runs]
        peer = [figures[phase][0][1] for figures, _ in runs]
        ratios = [o / p for o, p in zip(ours, peer) if p > 0]
        loads = [figures[phase][1] for figures, _ in runs]
        print(f"{phase}: QuarnetDemo {statistics.median(ours):.2f} % "
              f"(runs: {', '.join(f'{v:.2f}' for v in ours)}), "
              f"powermanga {statistics.median(peer):.2f} % "
              f"(runs: {', '.join(f'{v:.2f}' for v in peer)}), "
              f"ratio {statistics.median(ratios):.2f} "
              f"(runs: {', '.join(f'{v:.2f}' for v in ratios)}); "
              f"load average {min(l for l, _ in loads):.1f} to {max(l for l, _ in loads):.1f}, "
              f"machine {min(b for _, b in loads):.0f} to {max(b for _, b in loads):.0f} % busy")
    print(f"peak resident set: QuarnetDemo {max(r[0] for _, r in runs):.1f} MB, "
          f"powermanga {max(r[1] for _, r in runs):.1f} MB")


if __name__ == "__main__":
    main()
