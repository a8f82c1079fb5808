#!/usr/bin/env bash
# Installs what is missing to play, builds the game and its content alone (no
# tests, benchmarks or runner) into a build folder of its own, and starts it
# from there; arguments go to the game (scripts/play.sh --windowed).
# PLAY_BUILD_DIR chooses the folder (default build-play/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PLAY_BUILD_DIR:-$root/build-play}
"$root/scripts/install-deps.sh" player
# The developers' optimisation without their debug information, which a player
# has no use for and which costs an eighth of the compiling.
BUILD_DIR=$build "$root/scripts/build.sh" -DQN_BUILD_TESTS=OFF -DQN_BUILD_BENCH=OFF \
    -DQN_BUILD_RUNNER=OFF -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
cd "$build"
exec ./QuarnetDemo "$@"
