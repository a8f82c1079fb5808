#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds, and runs every
# test: unit and whole-game tests through CTest, then the end-to-end tests of
# the real program, then the web build played in headless chromium.
#
# Every script takes its folders and load the same way: BUILD_DIR (default
# build/) is the main build (the benchmarks' too), a script with a build of its
# own reads ASAN_BUILD_DIR, FUZZ_BUILD_DIR or WEB_BUILD_DIR; JOBS sets the number
# of parallel jobs (scripts/build-common.sh, default every core); a test or script that needs an X server starts one
# of its own through scripts/with-xvfb.sh and never picks a display number.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" developer
"$root/scripts/check-format.sh"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
BUILD_DIR=$build "$root/scripts/build.sh" -DQN_WERROR=$werror
source "$root/scripts/build-common.sh"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
BUILD_DIR=$build "$root/tests/web/run.sh"
# The sanitizer build of every test but the end-to-end ones, the shortened soak
# included; then the kept crash inputs and a short run of every fuzz target.
"$root/scripts/sanitize.sh"
BUILD_DIR=$build "$root/scripts/fuzz.sh" 20
