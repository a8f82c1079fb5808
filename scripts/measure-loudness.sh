#!/usr/bin/env bash
# Loudness of the game as a player hears it, from the simulation runner's mixed audio:
# the title music, the game music alone (the first texts of the tour, before any enemy)
# and a whole tour played by a player who fires and weaves, with the share of samples
# at full scale. Usage: scripts/measure-loudness.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build"

echo "2799 t" > "$work/title.keys"   # 70 s on the title, touching nothing that acts there
./simrunner --script "$work/title.keys" --audio "$work/title.wav"
./simrunner --player idle --frames 1400 --audio "$work/idle.wav"
# The whole tour and 50 s of its endless last step.
./simrunner --player weaving --frames 16000 --audio "$work/tour.wav" --log "$work/tour.log"

# stat FIELD FILE [EFFECT...]: one figure of sox's stats, over the whole file or a part of it.
stat() { local field=$1 file=$2; shift 2; sox "$file" -n "$@" stats 2>&1 | awk -v f="$field" '$0 ~ "^" f {print $(NF)}'; }
fullscale() {
    python3 - "$1" <<'PY'
import array, sys, wave
with wave.open(sys.argv[1]) as w:
    samples = array.array('h', w.readframes(w.getnframes()))
at = samples.count(32767) + samples.count(-32768)
near = sum(1 for s in samples if s >= 29204 or s <= -29204)
print(f"{at} of {len(samples)} samples at full scale ({100.0 * at / len(samples):.4f} %), "
      f"{near} above -1 dBFS ({100.0 * near / len(samples):.4f} %)")
PY
}

# The intro's swell and the first second of the title are left out; in the game the first
# two seconds, while the start swell fades.
report() {
    local name=$1; shift
    echo "$name RMS $(stat "RMS lev dB" "$@") dBFS, peak $(stat "Pk lev dB" "$@") dBFS"
}
report "title music:        " "$work/title.wav" trim 12 50
report "game music alone:   " "$work/idle.wav" trim 13 20
report "whole tour, weaving:" "$work/tour.wav"
# A typical fight: the middle of the 20-second stretches of that tour from its first fight on.
windows=$(for start in $(seq 45 20 385); do stat "RMS lev dB" "$work/tour.wav" trim "$start" 20; done | sort -g)
echo "typical fight:        RMS $(echo "$windows" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}') dBFS" \
     "(20 s stretches from $(echo "$windows" | head -1) to $(echo "$windows" | tail -1) dBFS)"
echo "                     $(fullscale "$work/tour.wav")"
