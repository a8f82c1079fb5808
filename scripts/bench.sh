#!/usr/bin/env bash
# Builds the game and its benchmark binary, runs quarnet_bench once on the
# headless host (every in-process figure side by side), once more on the SDL
# host under Xvfb for presenting, then the whole-process measurements, and
# prints one table of the figures with their targets.
#
#   scripts/bench.sh [BUILD_DIR]      (default: $BENCH_BUILD_DIR or build-bench; JOBS compiler jobs, 6)
#
# The raw results stay in BUILD_DIR/bench-results/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-${BENCH_BUILD_DIR:-$root/build-bench}}")
results="$build/bench-results"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQN_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-6}" --target quarnet_bench QuarnetDemo simrunner game_art game_sounds game_level >/dev/null

rm -rf "$results"
mkdir -p "$results"
cd "$build"   # the frame benchmarks load data/ and demolevel.qnl from here

echo "quarnet_bench on the headless host ..." >&2
./quarnet_bench --benchmark_out="$results/bench.json" --benchmark_out_format=json \
    >"$results/bench.txt" 2>&1

echo "presenting on the SDL host under Xvfb ..." >&2
QUARNET_BENCH_HOST=sdl QUARNET_WINDOWED=1 SDL_AUDIODRIVER=dummy \
    "$root/scripts/with-xvfb.sh" \
    ./quarnet_bench --benchmark_filter=Present \
    --benchmark_out="$results/present.json" --benchmark_out_format=json \
    >"$results/present.txt" 2>&1

echo "whole-process figures (about 90 s) ..." >&2
python3 "$root/scripts/measure-process.py" "$build" "$results" >"$results/process.txt"

python3 "$root/scripts/bench-table.py" "$results"
