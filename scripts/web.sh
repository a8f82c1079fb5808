#!/usr/bin/env bash
# Builds the browser version of the game into build-web/ (or $WEB_BUILD_DIR)
# and serves it on a local port (or only builds it, with --build-only).
# The pictures, sounds and level come from a native build (build/, or
# $BUILD_DIR): the content tools run natively and are built there first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=${BUILD_DIR:-$root/build}
web=${WEB_BUILD_DIR:-$root/build-web}
port=${PORT:-8000}
if [ ! -f "$native/demolevel.qnl" ] || [ ! -d "$native/data" ]; then
    BUILD_DIR=$native "$root/scripts/build.sh"
fi
# Debian's emscripten finds its JavaScript optimiser's modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
source "$root/scripts/build-common.sh"
CONFIGURE_WITH=emcmake configure_and_build "$web" -DCMAKE_BUILD_TYPE=Release \
    -DQN_WEB_CONTENT_DIR="$native"
[ "${1:-}" = "--build-only" ] && exit 0
echo "The game is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web"
