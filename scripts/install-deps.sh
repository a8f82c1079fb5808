#!/usr/bin/env bash
# Installs the Debian packages of one set; only the missing ones.
#   install-deps.sh player      what the game needs to build and run (scripts/play.sh)
#   install-deps.sh developer   that, and the tools, tests, checks, package and web
#                               build (scripts/test.sh); the default
set -euo pipefail

set_name=${1:-developer}

# The game, its content generators and its build.
player=(
    build-essential cmake pkg-config
    libsdl2-dev libx11-dev libcairo2-dev fonts-dejavu-core
)
developer=(
    "${player[@]}" git
    # tests, benchmarks, fuzzing
    googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
    # the format check (scripts/check-format.sh)
    clang-format-14
    # trying the real program: a display, keys, pictures and sound measurements
    xvfb xauth xdotool imagemagick sox libsox-fmt-all
    # plotting the tour's difficulty curve (scripts/tour-curve.sh)
    gnuplot-nox
    # a Standard MIDI File made by a real tool for the music loader's tests
    abcmidi
    # checking the desktop entry and the metadata
    desktop-file-utils appstream
    # the Debian package and its checks, the manual page's linters
    debhelper devscripts dpkg-dev fakeroot lintian groff-base mandoc
    # the web build (its BMP reader is stb_image) and its test in a real browser
    emscripten libstb-dev chromium
)
case $set_name in
    player) packages=("${player[@]}"); echo "install-deps: the player's set (to build and play the game)" ;;
    developer) packages=("${developer[@]}"); echo "install-deps: the developer's set (to build, test and package everything)" ;;
    *) echo "usage: $0 [player|developer]" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm may come from elsewhere than Debian; Debian's then only when missing.
if [ "$set_name" = developer ]; then
    command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
fi
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# The browser test's driver, in a folder of its own.
[ "$set_name" = player ] || [ -d "$root/tests/web/node_modules/playwright-core" ] ||
    npm install --prefix "$root/tests/web" --no-package-lock --no-audit --no-fund --silent
