#!/usr/bin/env python3
"""Prints the figures of one scripts/bench.sh run as one Markdown table.

Usage: bench-table.py RESULTS_DIR
Reads bench.json and present.json (Google Benchmark's JSON output of
quarnet_bench on the headless and on the SDL host) and process.txt (the
output of measure-process.py).
"""
import datetime
import json
import os
import sys

RESULTS = sys.argv[1]
UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load_benchmarks(name):
    path = os.path.join(RESULTS, name)
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    return {run["name"]: run for run in runs if not run.get("error_occurred")}


BENCH = {**load_benchmarks("bench.json"), **load_benchmarks("present.json")}


def load_process():
    figures = {}
    path = os.path.join(RESULTS, "process.txt")
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                name, value, *_ = line.split()
                figures[name] = float(value)
    return figures


PROCESS = load_process()
rows = []


def row(figure, measured, target, met):
    verdict = "" if met is None else ("met" if met else "**not met**")
    rows.append((figure, measured, target, verdict))


def seconds(name, field="cpu_time"):
    run = BENCH.get(name)
    return run[field] * UNIT_SECONDS[run["time_unit"]] if run else None


def rate(name):
    run = BENCH.get(name)
    if not run:
        return None
    return run.get("pixels/s") or run.get("items_per_second")


def frame(figure, name, target_ms):
    value = seconds(name)
    target = f"< {target_ms} ms" if target_ms else ""
    if value is None:
        return row(figure, "not run", target, None)
    ms = value * 1e3
    row(figure, f"{ms:.3f} ms ({ms / 25 * 100:.1f} % of the 25 ms frame)", target,
        ms < target_ms if target_ms else None)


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
    value = PROCESS.get(name)
    if value is None:
        return row(figure, "not run", f"< {limit} {unit}", None)
    row(figure, f"{value:g} {unit}", f"< {limit} {unit}", value < limit)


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

present_wall, present_cpu = seconds("BM_Present_Screen", "real_time"), seconds("BM_Present_Screen")
row("Presenting a frame (SDL host, 800 x 600 window under Xvfb)",
    "not run" if present_wall is None else
    f"{present_wall * 1e3:.2f} ms wall, {present_cpu * 1e3:.2f} ms CPU of the calling thread", "", None)

mixer = BENCH.get("BM_MixVoices/20")
if mixer:
    share = mixer["core_share"] * 100
    row("Mixer, 20 voices (share of one core)",
        f"{share:.2f} % ({mixer['per_voice'] * 100:.3f} % a voice)", "< 1 %", share < 1)
else:
    row("Mixer, 20 voices (share of one core)", "not run", "< 1 %", None)

process("Start-up to the first intro picture", "startup_ms", "ms", 300)
process("CPU of the program at the title", "title_cpu_percent", "%", 15)
process("CPU of the program in a game, from the first fight", "fight_cpu_percent", "%", 25)
process("Peak resident set of the program (intro, title, 25 s of a game)",
        "program_peak_rss_mb", "MB", 100)
process("Peak resident set of simrunner, 20000 frames of a random player",
        "long_game_peak_rss_mb", "MB", 100)

print(f"Figures of one run of `scripts/bench.sh` on {datetime.date.today().isoformat()} "
      f"({os.cpu_count()} cores):")
print()
print("| figure | measured | target | |")
print("|---|---|---|---|")
for figure, measured, target, verdict in rows:
    print(f"| {figure} | {measured} | {target} | {verdict} |")
