#!/usr/bin/env bash
# Start-up of gildmere against a bare Qt window: time from process start to the window mapped on
# the display, and peak resident memory, each the median of RUNS runs (default 15) after one
# warm-up run of each, taking turns. Runs on its own virtual X display. The bare window is measured
# twice: empty, and with one label (which loads the fonts, as every window with text does).
#
#   measure_startup.sh GILDMERE BARE_WINDOW STARTUP_PROBE [RUNS]
#
# Prints a Markdown table. Target: gildmere within 25 % of the bare window on both.
set -euo pipefail
gildmere=$1
bare=$2
probe=$3
runs=${4:-${STARTUP_RUNS:-15}}

if [ -z "${GILDMERE_BENCH_DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian: xvfb xauth)"; exit 1; }
    export GILDMERE_BENCH_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset" bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/player_home.sh"
enter_home "$work"

# Lets the program paint its first frame before it is ended and its peak memory read.
linger_ms=500

measure() {  # title program [args] -> "ms kb"
    local line title=$1 attempt
    shift
    for attempt in 1 2 3; do
        if line=$("$probe" "$title" "$linger_ms" -- "$@" 2>"$work/probe.err"); then
            line=${line#shown_ms=}
            echo "${line% peak_rss_kb=*} ${line#* peak_rss_kb=}"
            return 0
        fi
        echo "run of $1 failed (attempt $attempt): $(cat "$work/probe.err")" >&2
    done
    return 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure "Gildmere" "$gildmere" >/dev/null
measure "Bare window" "$bare" >/dev/null
measure "Bare window" "$bare" --label >/dev/null
: >"$work/gildmere"
: >"$work/bare"
: >"$work/label"
for _ in $(seq "$runs"); do
    measure "Gildmere" "$gildmere" >>"$work/gildmere"
    measure "Bare window" "$bare" >>"$work/bare"
    measure "Bare window" "$bare" --label >>"$work/label"
done

range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo " - " hi }'; }
ms() { cut -d' ' -f1 "$work/$1" | median; }
kb() { cut -d' ' -f2 "$work/$1" | median; }
row() {
    echo "| $1 | $(ms "$2") | $(cut -d' ' -f1 "$work/$2" | range) | $(kb "$2") | $(cut -d' ' -f2 "$work/$2" | range) |"
}
ratio() {
    awk -v gm="$(ms gildmere)" -v bm="$(ms "$2")" -v gk="$(kb gildmere)" -v bk="$(kb "$2")" -v name="$1" 'BEGIN {
        printf "| gildmere / %s | %.2f | | %.2f | |\n", name, gm / bm, gk / bk }'
}

echo "| Program | Window shown (ms, median of $runs) | range | Peak RSS (KiB, median) | range |"
echo "|---|---|---|---|---|"
row "bare Qt window" bare
row "bare Qt window with a label" label
row "gildmere" gildmere
ratio "bare" bare
ratio "bare with a label" label
