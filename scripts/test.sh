#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit and whole-game
# tests through CTest, then the end-to-end tests of the real program, then
# the web build played in headless chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
BUILD_DIR=$build "$root/scripts/build.sh" -DQN_WERROR=$werror
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
BUILD_DIR=$build "$root/tests/web/run.sh"
# The sanitizer build of every test but the end-to-end ones, the shortened soak
# included; then the kept crash inputs and a short run of every fuzz target.
"$root/scripts/sanitize.sh"
BUILD_DIR=$build "$root/scripts/fuzz.sh" 20
