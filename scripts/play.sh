#!/usr/bin/env bash
# Installs what is missing to play, builds the game and its content alone (no
# tests, benchmarks or runner) into a build folder of its own, and starts it
# from there; arguments go to the game (scripts/play.sh --windowed).
# PLAY_BUILD_DIR chooses the folder (default build-play/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PLAY_BUILD_DIR:-$root/build-play}
"$root/scripts/install-deps.sh" player
BUILD_DIR=$build "$root/scripts/build.sh" -DQN_BUILD_TESTS=OFF -DQN_BUILD_BENCH=OFF \
    -DQN_BUILD_RUNNER=OFF
cd "$build"
exec ./QuarnetDemo "$@"
