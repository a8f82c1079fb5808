#!/usr/bin/env bash
# Fuzzes every file reader: builds the libFuzzer targets with clang and the
# sanitizers in build-fuzz/, runs the kept crash inputs of fuzz/regressions/,
# then runs each target for SECONDS (default 25), several at a time.
#   scripts/fuzz.sh [SECONDS]       e.g. scripts/fuzz.sh 600 for ten minutes each
# QN_FUZZ_TARGETS="level midi" picks targets; QN_FUZZ_JOBS (or JOBS) sets how many run at once.
# The corpora grow in build-fuzz/corpus/, seeded afresh from the generated
# content in build/ (or $BUILD_DIR); crash inputs land in build-fuzz/artifacts/.
# The figures of the run go to build-fuzz/results.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-25}
content=${BUILD_DIR:-$root/build}
fuzzbuild=${FUZZ_BUILD_DIR:-$root/build-fuzz}
source "$root/scripts/build-common.sh"
jobs=${QN_FUZZ_JOBS:-$jobs}
targets=(${QN_FUZZ_TARGETS:-level leveltext bitmap palette sound stream midi recording})

if [ ! -f "$content/demolevel.qnl" ] || [ ! -f "$content/data/bPalette.bmp" ]; then
    configure_and_build "$content" --targets game_art game_sounds game_level
fi

CC=clang CXX=clang++ configure_and_build "$fuzzbuild" -DQN_BUILD_FUZZ=ON -DQN_SANITIZE=ON \
    -DQN_BUILD_TESTS=OFF -DQN_BUILD_BENCH=OFF -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link --targets "${targets[@]/#/fuzz_}"
pattern=$(IFS='|'; echo "${targets[*]}")
ctest --test-dir "$fuzzbuild/fuzz" --output-on-failure -j "$jobs" -R "_($pattern)\$"

rm -rf "$fuzzbuild/seeds"
"$root/fuzz/make-corpora.sh" "$content" "$fuzzbuild/seeds"
mkdir -p "$fuzzbuild/logs" "$fuzzbuild/artifacts"

run_target() {
    local target=$1 seconds=$2 fuzzbuild=$3
    mkdir -p "$fuzzbuild/corpus/$target"
    # Bigger inputs only slow each run down; the readers look at the headers.
    "$fuzzbuild/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=32768 -close_fd_mask=3 -print_final_stats=1 \
        -artifact_prefix="$fuzzbuild/artifacts/$target-" \
        "$fuzzbuild/corpus/$target" "$fuzzbuild/seeds/$target" >"$fuzzbuild/logs/$target.log" 2>&1
}
export -f run_target
echo "Fuzzing ${targets[*]} for $seconds s each, $jobs at a time"
status=0
printf '%s\n' "${targets[@]}" |
    xargs -P "$jobs" -I{} bash -c 'run_target {} "$0" "$1"' "$seconds" "$fuzzbuild" || status=$?

{
    echo "| target | seconds | executions | coverage (edges) | features | corpus | result |"
    echo "|---|---|---|---|---|---|---|"
    for target in "${targets[@]}"; do
        log="$fuzzbuild/logs/$target.log"
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        last=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE|INITED)' "$log" | tail -1)
        cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
        ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
        corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")
        result=ok
        grep -qE '==ERROR|runtime error|deadly signal|Timeout|out-of-memory|crash-|leak-' "$log" && result=FAILED
        echo "| $target | $seconds | ${runs:-?} | ${cov:-?} | ${ft:-?} | ${corp:-?} | $result |"
    done
} | tee "$fuzzbuild/results.md"

if [ "$status" -ne 0 ] || grep -q FAILED "$fuzzbuild/results.md"; then
    for target in "${targets[@]}"; do
        if grep -qE '==ERROR|runtime error|deadly signal|Timeout|out-of-memory' "$fuzzbuild/logs/$target.log"; then
            echo "--- $target ($fuzzbuild/logs/$target.log)"
            grep -E -A30 '==ERROR|runtime error|deadly signal|Timeout|out-of-memory' "$fuzzbuild/logs/$target.log" | head -60
        fi
    done
    echo "fuzz.sh: a target failed; its input is in $fuzzbuild/artifacts/" >&2
    exit 1
fi
