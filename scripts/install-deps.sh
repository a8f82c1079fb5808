#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need; only the missing ones.
set -euo pipefail

packages=(
    # build
    build-essential cmake pkg-config git
    # the game and its content generator
    libsdl2-dev libcairo2-dev fonts-dejavu-core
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

root=$(cd "$(dirname "$0")/.." && pwd)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm may come from elsewhere than Debian; Debian's then only when missing.
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# The browser test's driver, in a folder of its own.
[ -d "$root/tests/web/node_modules/playwright-core" ] ||
    npm install --prefix "$root/tests/web" --no-package-lock --no-audit --no-fund --silent
