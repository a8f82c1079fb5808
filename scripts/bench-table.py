#!/usr/bin/env python3
"""Prints the figures of one scripts/bench.sh run as one Markdown table.

Usage: bench-table.py RESULTS_DIR
Reads bench.json and the present-*.json files (Google Benchmark's JSON
output of quarnet_bench on the headless and on the SDL host, with
repetitions) and process.txt (the output of measure-process.py). Timed
figures are the median of the repetitions, with their range.
"""
import datetime
import json
import os
import statistics
import sys

RESULTS = sys.argv[1]
UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load_benchmarks(name):
    """Each benchmark's repetitions, by name."""
    path = os.path.join(RESULTS, name)
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    repetitions = {}
    for run in runs:
        if run.get("run_type", "iteration") == "iteration" and not run.get("error_occurred"):
            repetitions.setdefault(run["name"], []).append(run)
    return repetitions


BENCH = load_benchmarks("bench.json")
PRESENT_RUNS = {name: load_benchmarks(f"present-{name}.json")
                for name in ("window", "fullscreen", "renderer-window", "renderer-fullscreen")}
# Every pixel changed from one frame to the next, and a title's stars moved.
PRESENT = {name: runs.get("BM_Present_Screen") for name, runs in PRESENT_RUNS.items()}
PRESENT_STARS = {name: runs.get("BM_Present_StarsMoved") for name, runs in PRESENT_RUNS.items()}


def load_process():
    """Each figure's value and what follows it on its line (the runs)."""
    figures = {}
    path = os.path.join(RESULTS, "process.txt")
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                name, value, unit, *rest = line.split(maxsplit=3) + [""]
                figures[name] = (float(value), rest[0].strip())
    return figures


PROCESS = load_process()
rows = []


def row(figure, measured, target, met):
    verdict = "" if met is None else ("met" if met else "**not met**")
    rows.append((figure, measured, target, verdict))


def times_ms(runs, field="cpu_time"):
    return sorted(run[field] * UNIT_SECONDS[run["time_unit"]] * 1e3 for run in runs or [])


def median_and_range(values, digits):
    middle = statistics.median(values)
    if len(values) < 2:
        return middle, f"{middle:.{digits}f}"
    return middle, f"{middle:.{digits}f} ({values[0]:.{digits}f} to {values[-1]:.{digits}f})"


def rate(name):
    runs = BENCH.get(name)
    if not runs:
        return None
    return statistics.median(run.get("pixels/s") or run.get("items_per_second") for run in runs)


def frame(figure, name, target_ms):
    values = times_ms(BENCH.get(name))
    target = f"< {target_ms} ms" if target_ms else ""
    if not values:
        return row(figure, "not run", target, None)
    ms, text = median_and_range(values, 3)
    row(figure, f"{text} ms ({ms / 25 * 100:.1f} % of the 25 ms frame)", target,
        ms < target_ms if target_ms else None)


def presenting(figure, runs, target_ms):
    target = f"< {target_ms} ms CPU" if target_ms else ""
    if not runs:
        return row(figure, "not run", target, None)
    cpu, cpu_text = median_and_range(times_ms(runs), 2)
    _, wall_text = median_and_range(times_ms(runs, "real_time"), 2)
    row(figure, f"{cpu_text} ms CPU of the calling thread, {wall_text} ms wall", target,
        cpu < target_ms if target_ms else None)


def against_memcpy(figure, name, memcpy_name, least):
    value, limit = rate(name), rate(memcpy_name)
    if value is None or limit is None:
        return row(figure, "not run", f">= 1/{round(1 / least)} of memcpy" if least else "", None)
    share = value / limit
    row(figure, f"{value / 1e9:.2f} Gpx/s = {share:.2f} x memcpy ({limit / 1e9:.2f} Gpx/s)",
        f">= {least:.2f} x memcpy" if least else "", share >= least if least else None)


def pixels(figure, name):
    value = rate(name)
    row(figure, "not run" if value is None else f"{value / 1e6:.0f} Mpx/s", "", None)


def process(figure, name, unit, limit):
    if name not in PROCESS:
        return row(figure, "not run", f"< {limit} {unit}", None)
    value, runs = PROCESS[name]
    row(figure, f"{value:g} {unit} {runs}".strip(), f"< {limit} {unit}", value < limit)


frame("Worst-case game frame (79 enemies, 299 shots, 29 large explosions, 52 emitters, texts)",
      "BM_GameFrame_WorstCase", 2)
frame("Typical frame (the busiest fight of the demo, firing and steering)",
      "BM_GameFrame_TypicalFight", 0.5)
frame("Title frame", "BM_TitleFrame", 0.3)
frame("Particles alone: 52 emitters at 399/150 particles, Update + Draw",
      "BM_ParticleWorstCaseFrame", None)
against_memcpy("1:1 keyed blit, 640 x 263 picture", "BM_KeyedBlit_Picture640x263",
               "BM_Memcpy_Picture640x263", 1 / 3)
against_memcpy("1:1 keyed blit, 100 sprites of 50 x 50", "BM_KeyedBlit_Sprites50x50",
               "BM_Memcpy_Sprites50x50", 1 / 3)
against_memcpy("Stretched keyed blit, 100 sprites 25 x 25 to 50 x 50",
               "BM_StretchedKeyedBlit_Sprites25to50", "BM_Memcpy_Sprites50x50", 1 / 10)
against_memcpy("Stretched keyed blit, 640 x 263 to 800 x 329",
               "BM_StretchedKeyedBlit_Picture640x263to800x329", "BM_Memcpy_Picture800x329", 1 / 10)
against_memcpy("Fill of the 800 x 600 screen", "BM_Fill_Screen", "BM_Memcpy_Screen", None)
pixels("PutPixel over the screen", "BM_PutPixel")
pixels("AddPixel over the screen", "BM_AddPixel")
pixels("DrawText, 8 x 8 glyphs", "BM_DrawText/8")
pixels("DrawText, 16 x 16 glyphs", "BM_DrawText/16")

presenting("Presenting a frame, every pixel changed, window surface: the 800 x 600 window under Xvfb",
           PRESENT["window"], 0.25)
presenting("Presenting a frame, every pixel changed, window surface: full screen at 1024 x 768 under Xvfb",
           PRESENT["fullscreen"], 0.5)
presenting("Presenting a frame, the title's stars moved, window surface: the 800 x 600 window",
           PRESENT_STARS["window"], None)
presenting("Presenting a frame, the title's stars moved, window surface: full screen at 1024 x 768",
           PRESENT_STARS["fullscreen"], None)
presenting("Presenting a frame, SDL's renderer (OpenGL in software here): the 800 x 600 window",
           PRESENT["renderer-window"], None)
presenting("Presenting a frame, SDL's renderer (OpenGL in software here): full screen at 1024 x 768",
           PRESENT["renderer-fullscreen"], None)
frame("Letterboxing a frame, every pixel changed, into an 800 x 600 window picture (no X server)",
      "BM_LetterboxPaint_Window800x600", None)
frame("Letterboxing a frame, every pixel changed, into a 1024 x 768 window picture (no X server)",
      "BM_LetterboxPaint_FullScreen1024x768", None)
frame("Letterboxing a frame, the title's stars moved, into an 800 x 600 window picture",
      "BM_LetterboxPaint_StarsMoved_Window800x600", None)
frame("Letterboxing a frame, the title's stars moved, into a 1024 x 768 window picture",
      "BM_LetterboxPaint_StarsMoved_FullScreen1024x768", None)
against_memcpy("Letterboxing, 800 x 600 window", "BM_LetterboxPaint_Window800x600",
               "BM_Memcpy_Window800x600x4", None)
against_memcpy("Letterboxing, 1024 x 768 full screen", "BM_LetterboxPaint_FullScreen1024x768",
               "BM_Memcpy_FullScreen1024x768x4", None)

mixer_runs = BENCH.get("BM_MixVoices/20")
if mixer_runs:
    mixer = {field: statistics.median(run[field] for run in mixer_runs)
             for field in ("core_share", "per_voice")}
    share = mixer["core_share"] * 100
    row("Mixer, 20 voices (share of one core)",
        f"{share:.2f} % ({mixer['per_voice'] * 100:.3f} % a voice)", "< 1 %", share < 1)
else:
    row("Mixer, 20 voices (share of one core)", "not run", "< 1 %", None)

process("Start-up to the first intro picture", "startup_ms", "ms", 300)
process("CPU of the program at the title (800 x 600 window)", "title_cpu_percent", "%", 3)
process("CPU of the program in a game, from the first fight (800 x 600 window)",
        "fight_cpu_percent", "%", 4)
# The smallest peak of the SDL shooters from Debian measured beside ours (see the
# development notes): Kobo Deluxe at its title, 24.3 MB.
process("Peak resident set of the program (intro, title, 25 s of a game)",
        "program_peak_rss_mb", "MB", 24.3)
process("Peak resident set of simrunner, 20000 frames of a random player",
        "long_game_peak_rss_mb", "MB", 100)

print(f"Figures of one run of `scripts/bench.sh` on {datetime.date.today().isoformat()} "
      f"({os.cpu_count()} cores):")
print()
print("| figure | measured | target | |")
print("|---|---|---|---|")
for figure, measured, target, verdict in rows:
    print(f"| {figure} | {measured} | {target} | {verdict} |")
