#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR) with $JOBS compiler jobs
# (default: every core). Extra arguments go to cmake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-common.sh"
configure_and_build "${BUILD_DIR:-$root/build}" "$@"
