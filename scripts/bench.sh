#!/usr/bin/env bash
# Builds the game and its benchmark binary, runs quarnet_bench on the
# headless host (every in-process figure side by side, three repetitions),
# then presenting on the SDL host under an X server at 1024 x 768 (the
# 800 x 600 window and full screen, on the window-surface path and through
# SDL's renderer), then the whole-process measurements in the window, and
# prints one table of the figures with their targets.
#
#   scripts/bench.sh [--display N] [BUILD_DIR]   (default: $BUILD_DIR or build/,
#   the main build, which builds the benchmarks too)
#
# JOBS sets the compiler jobs (every core).
#
# --display N uses the X server on display :N (a 1024 x 768 screen); without
# it the script runs itself again under scripts/with-xvfb.sh, whose server
# picks a free display number itself. The raw results stay in
# BUILD_DIR/bench-results/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
# First, since the X server below is one of the packages.
"$root/scripts/install-deps.sh"
display_number=
if [[ ${1:-} == --display ]]; then
    display_number=${2:?"--display needs a number"}
    shift 2
fi
if [[ -z $display_number ]]; then
    # Again, under an X server of its own at 1024 x 768.
    QN_XVFB_SCREEN=1024x768x24 exec "$root/scripts/with-xvfb.sh" \
        bash -c 'exec "$0" --display "${DISPLAY#:}" "$@"' "$0" "$@"
fi
build=$(realpath -m "${1:-${BUILD_DIR:-$root/build}}")
results="$build/bench-results"

source "$root/scripts/build-common.sh"
configure_and_build "$build" -DQN_BUILD_BENCH=ON --targets quarnet_bench QuarnetDemo simrunner \
    game_art game_sounds game_level >/dev/null

rm -rf "$results"
mkdir -p "$results"
cd "$build"   # the frame benchmarks load data/ and demolevel.qnl from here

echo "quarnet_bench on the headless host ..." >&2
./quarnet_bench --benchmark_repetitions=3 --benchmark_out="$results/bench.json" \
    --benchmark_out_format=json >"$results/bench.txt" 2>&1

# present(NAME, ENVIRONMENT...): the presenting benchmark on the SDL host.
present() {
    local name=$1
    shift
    env "$@" DISPLAY=":$display_number" QUARNET_BENCH_HOST=sdl SDL_AUDIODRIVER=dummy \
        ./quarnet_bench --benchmark_filter=Present --benchmark_repetitions=5 \
        --benchmark_out="$results/$name.json" --benchmark_out_format=json \
        >"$results/$name.txt" 2>&1
}
echo "presenting on the SDL host on display :$display_number ..." >&2
present present-window QUARNET_WINDOWED=1
present present-fullscreen QUARNET_WINDOWED=0
present present-renderer-window QUARNET_WINDOWED=1 QUARNET_PRESENT=renderer
present present-renderer-fullscreen QUARNET_WINDOWED=0 QUARNET_PRESENT=renderer

echo "whole-process figures (about 3 minutes) ..." >&2
python3 "$root/scripts/measure-process.py" --display "$display_number" "$build" "$results" \
    >"$results/process.txt"

python3 "$root/scripts/bench-table.py" "$results"
