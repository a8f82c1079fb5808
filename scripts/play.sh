#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from the build folder;
# arguments go to the game (scripts/play.sh --windowed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
exec ./QuarnetDemo "$@"
