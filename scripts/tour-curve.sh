#!/usr/bin/env bash
# The tour's difficulty curve: plays it on the simulation runner with a player who does nothing
# and with one who fires and weaves, and plots lives, score and enemies over time into a PNG.
# Usage: scripts/tour-curve.sh [BUILD_DIR] [OUT.png]    (defaults: build, docs/tour-curve.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$(realpath -m "${2:-$root/docs/tour-curve.png}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The weaving player outlives the endless last step: it stops after 450 s.
(cd "$build" && ./simrunner --player idle --frames 24000 --log "$work/idle.log" &&
    ./simrunner --player weaving --frames 18000 --log "$work/weaving.log")

# Frame log lines: "FRAME game step=S lives=L energy=E score=P enemies=N ..."; one data line per
# half second: seconds, step, lives, score, enemies.
table() {
    awk '$1 ~ /^[0-9]+$/ && $2 == "game" && $1 % 20 == 0 {
        for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
        print $1 * 0.025, v["step"], v["lives"], v["score"], v["enemies"]
    }' "$1"
}
table "$work/idle.log" > "$work/idle.dat"
table "$work/weaving.log" > "$work/weaving.dat"
last_step=$(awk 'NR == 1 || $2 > max { max = $2 } END { print max }' "$work/weaving.dat")
last_start=$(awk -v s="$last_step" '$2 == s { print $1; exit }' "$work/weaving.dat")
idle_end=$(tail -1 "$work/idle.dat" | cut -d' ' -f1)
weaving_lives=$(awk -v t="$last_start" '$1 == t { print $3 }' "$work/weaving.dat")
idle_lives=$(awk -v t="$last_start" '$1 <= t { l = $3 } END { print l }' "$work/idle.dat")
echo "last step from ${last_start} s; lives then: idle ${idle_lives}, weaving ${weaving_lives}; idle game over at ${idle_end} s"

gnuplot <<GNUPLOT
set terminal pngcairo size 900,760 font "DejaVu Sans,10"
set output "$out"
set multiplot layout 3,1 title "The tour: a player who does nothing and one who fires and weaves"
set grid
set xrange [0:450]
set arrow 1 from $last_start, graph 0 to $last_start, graph 1 nohead dashtype 2 lc rgb "#888888"
set label 1 "last step" at $last_start, graph 0.92 offset 0.5,0 textcolor rgb "#666666"
set key bottom left
set ylabel "lives"
set yrange [0:9.5]
plot "$work/idle.dat" using 1:3 with steps lw 2 lc rgb "#c0392b" title "idle", \
     "$work/weaving.dat" using 1:3 with steps lw 2 lc rgb "#2471a3" title "firing, weaving"
set ylabel "score"
set yrange [0:*]
set key top left
plot "$work/weaving.dat" using 1:4 with lines lw 2 lc rgb "#2471a3" title "firing, weaving"
set ylabel "enemies, scrap, rockets"
set xlabel "seconds of play"
set key top left
plot "$work/idle.dat" using 1:5 with lines lw 1 lc rgb "#c0392b" title "idle", \
     "$work/weaving.dat" using 1:5 with lines lw 1 lc rgb "#2471a3" title "firing, weaving"
unset multiplot
GNUPLOT
echo "wrote $out"
