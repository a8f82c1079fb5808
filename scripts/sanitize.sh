#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ (or $ASAN_BUILD_DIR) and runs every CTest test but the
# end-to-end ones (label e2e), the shortened soak included.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$root/build-asan}
source "$root/scripts/build-common.sh"
# The build runs sanitized tools too (the content generators), so the options come first.
# No leak check: the game keeps its pictures and devices until the process ends,
# and what it holds at exit is not a leak. The soak watches the heap instead.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
configure_and_build "$build" -DQN_SANITIZE=ON -DQN_BUILD_BENCH=OFF "$@"
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE e2e
