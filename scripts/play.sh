#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
exec ./QuarnetDemo
