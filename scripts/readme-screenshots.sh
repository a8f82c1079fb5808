#!/usr/bin/env bash
# The README's screenshots, taken by the simulation runner (so every run gives the same
# pictures): the title, the tour's first text, a Kami-Kaze fight and a mixed TERROR! fight
# of a player who fires and weaves. Usage: scripts/readme-screenshots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build"
echo "300 t" > "$work/title.keys"   # the title for a while; T does nothing there
./simrunner --script "$work/title.keys" --screenshots 150 --shots-dir "$work" >/dev/null
./simrunner --player weaving --frames 8500 --screenshots 100,2700,8480 --shots-dir "$work" >/dev/null
out="$root/docs/screenshots"
convert "$work/frame00150.bmp" "$out/title.png"
convert "$work/frame00100.bmp" "$out/text-step.png"
convert "$work/frame02700.bmp" "$out/fight.png"
convert "$work/frame08480.bmp" "$out/terror.png"
echo "wrote $out/{title,text-step,fight,terror}.png"
