#!/usr/bin/env bash
# The tour's difficulty curve: plays it on the simulation runner with a player who does nothing
# and with one who fires and weaves, each over seeded runs (twenty; a clock start and a real
# machine's uneven pace each), and plots the spread of lives and score over time into a PNG.
# Frame logs of the real program played with the same moves (--log, or the runner's replay of
# a --record recording) are drawn over the spread as thin black lines.
# Usage: scripts/tour-curve.sh [BUILD_DIR] [OUT.png] [REAL_LOG...]
#        (defaults: build, docs/tour-curve.png; SEEDS="1 2 ..." picks other seeds, PACE=busy
#        a busy machine's pace instead of a quiet one's)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$(realpath -m "${2:-$root/docs/tour-curve.png}")
shift $(($# < 2 ? $# : 2))
real_logs=()
for log in "$@"; do real_logs+=("$(realpath "$log")"); done
seeds=${SEEDS:-$(seq -s ' ' 1 20)}
runs=$(wc -w <<< "$seeds")
pace=${PACE:-quiet}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The weaving player outlives the endless last step for a while: it stops after 750 s.
for seed in $seeds; do
    for player in idle weaving; do
        frames=$([ $player = idle ] && echo 24000 || echo 30000)
        (cd "$build" && ./simrunner --player $player --seed "$seed" --pace "$pace" --frames $frames \
            --log "$work/$player-$seed.log") &
        while [ "$(jobs -rp | wc -l)" -ge 4 ]; do sleep 0.2; done
    done
done
wait

# Frame log lines: "FRAME game step=S lives=L energy=E score=P ..."; one line per half second
# of the game (40 frames a second, from its first frame): seconds, step, lives, score. A game
# that is over has 0 lives from then on, up to 750 s.
table() {
    awk '$2 == "game" {
            if (start == "") start = $1
            for (i = 3; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
            t = $1 - start
            if (t % 20 == 0) print t * 0.025, v["step"], v["lives"], v["score"]
            over = 0; last = t
            next
         }
         start != "" && $2 == "title" { over = 1; exit }
         END { if (over) for (t = last - last % 20 + 20; t <= 30000; t += 20) print t * 0.025, -1, 0, -1 }' "$1"
}
for log in "$work"/*.log; do table "$log" > "${log%.log}.dat"; done
for i in "${!real_logs[@]}"; do table "${real_logs[$i]}" > "$work/real-$i.dat"; done

# Per player and half second: the least, median and most lives over the seeds, and the score's.
spread() {
    cat "$work/$1"-*.dat | awk '{ lives[$1] = lives[$1] " " $3; if ($4 >= 0) score[$1] = score[$1] " " $4 }
        function stats(list,    n, a, i, j, x) {
            n = split(list, a, " ")
            for (i = 2; i <= n; ++i) { x = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > x + 0; --j) a[j + 1] = a[j]; a[j + 1] = x }
            return n == 0 ? "NaN NaN NaN" : a[1] " " a[int((n + 1) / 2)] " " a[n]
        }
        END { for (t in lives) print t, stats(lives[t]), stats(score[t]) }' | sort -g
}
spread idle > "$work/idle.spread"
spread weaving > "$work/weaving.spread"

# The figures of each run: when the last step comes and the lives then, the first life lost,
# the end of the game (seconds after the last step too).
last_step=$(cat "$work"/weaving-*.dat | awk '$2 > max { max = $2 } END { print max }')
figures() {
    awk -v last="$last_step" '$2 == last && at == "" { at = $1; there = $3 }
        $3 < 9 && first == "" { first = $1 }
        $3 > 0 { end = $1 }
        END { printf "%s %s %s %s %s\n", (at == "" ? "-" : at), (at == "" ? 0 : there), first, end, (at == "" ? "-" : end - at) }' "$1"
}
summary() {
    for dat in "$@"; do figures "$dat"; done | awk -v name="$NAME" '
        function sorted(list,    n, a, i, j, x, s) {
            n = split(list, a, " ")
            for (i = 2; i <= n; ++i) { x = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > x + 0; --j) a[j + 1] = a[j]; a[j + 1] = x }
            for (i = 1; i <= n; ++i) s = s (i > 1 ? " " : "") a[i]
            return s
        }
        { at = at " " $1; there = there " " $2; first = first " " $3; end = end " " $4; after = after " " $5 }
        END {
            print name ": the last step from (s) " sorted(at)
            print "  lives there: " sorted(there)
            print "  first life lost (s): " sorted(first)
            print "  game over (s): " sorted(end) "   (still playing at 750 s: 750)"
            print "  game over after the last step (s): " sorted(after)
        }'
}
NAME="idle, ${seeds// /,}" summary "$work"/idle-*.dat
NAME="firing, weaving, ${seeds// /,}" summary "$work"/weaving-*.dat
for i in "${!real_logs[@]}"; do NAME="real program: ${real_logs[$i]##*/}" summary "$work/real-$i.dat"; done
last_start=$(awk -v last="$last_step" '$2 == last { print $1; exit }' "$work/weaving-${seeds%% *}.dat")

real_lives=""
real_score=""
for i in "${!real_logs[@]}"; do
    title=$([ "$i" = 0 ] && echo 'title "real program (xdotool)"' || echo notitle)
    real_lives+=", \"$work/real-$i.dat\" using 1:3 with steps lw 1 lc rgb \"#000000\" $title"
    real_score+=", \"$work/real-$i.dat\" using 1:(\$4 < 0 ? NaN : \$4) with lines lw 1 lc rgb \"#000000\" $title"
done
gnuplot <<GNUPLOT
set terminal pngcairo size 900,700 font "DejaVu Sans,10"
set output "$out"
set multiplot layout 2,1 title "The tour over $runs seeded runs each ($pace pace): the least to the most lives (band) and the median (line)"
set grid
set xrange [0:750]
set arrow 1 from $last_start, graph 0 to $last_start, graph 1 nohead dashtype 2 lc rgb "#888888"
set label 1 "last step" at $last_start, graph 0.92 offset 0.5,0 textcolor rgb "#666666"
set key top right
set ylabel "lives"
set yrange [0:9.5]
set style fill transparent solid 0.25 noborder
plot "$work/idle.spread" using 1:2:4 with filledcurves lc rgb "#c0392b" notitle, \
     "$work/idle.spread" using 1:3 with steps lw 2 lc rgb "#c0392b" title "idle", \
     "$work/weaving.spread" using 1:2:4 with filledcurves lc rgb "#2471a3" notitle, \
     "$work/weaving.spread" using 1:3 with steps lw 2 lc rgb "#2471a3" title "firing, weaving"$real_lives
set ylabel "score"
set xlabel "seconds of play (40 frames a second)"
set yrange [0:*]
set key top left
plot "$work/weaving.spread" using 1:5:7 with filledcurves lc rgb "#2471a3" notitle, \
     "$work/weaving.spread" using 1:6 with lines lw 2 lc rgb "#2471a3" title "firing, weaving"$real_score
unset multiplot
GNUPLOT
echo "wrote $out"
