#!/usr/bin/env bash
# The browser test: builds the web version from the native build's content,
# serves it on a free local port and plays it in headless chromium.
# `run.sh measure` takes the web build's figures instead (measure.mjs).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${BUILD_DIR:-$root/build}
web=${WEB_BUILD_DIR:-$root/build-web}
BUILD_DIR=$native WEB_BUILD_DIR=$web "$root/scripts/web.sh" --build-only
[ -d "$root/tests/web/node_modules/playwright-core" ] ||
    npm install --prefix "$root/tests/web" --no-package-lock --no-audit --no-fund --silent

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log=$(mktemp)
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web" >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
done
script=${1:-browser-test}
node "$root/tests/web/$script.mjs" "http://127.0.0.1:$port/" "$native/data"
