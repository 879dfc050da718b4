#!/usr/bin/env bash
# Start-up of gildmere.exe under Wine against two programs built the same way (static, stripped,
# same compiler and flags) and started the same way: a bare Win32 window (alone and with one label)
# and the floor program, a bare window with the editor's manifest, its start-up DLLs and as many
# plain child windows as the editor's main window has when it shows, each at its final place. Time
# from process start to the window mapped on the X display, each the median of RUNS runs (default
# 15) after one warm-up run of each, taking turns, with one wineserver kept running for all of
# them. Also the size of gildmere.exe. Runs on its own virtual X display and in $WINEPREFIX (a
# fresh one when unset).
#
#   measure_startup.sh GILDMERE_EXE BARE_WINDOW_EXE FLOOR_WINDOW_EXE STARTUP_PROBE [RUNS]
#
# STARTUP_PROBE is bench/startup/StartupProbe.cpp built for Linux. Prints a Markdown table. Targets:
# gildmere.exe within 1.10x of the floor program, and under 4 MiB. With STARTUP_MAX_RATIO set
# (1.10, say), exits with 1 when gildmere.exe is slower than that many times the floor program.
set -euo pipefail
gildmere=$(realpath "$1")
bare=$(realpath "$2")
floor=$(realpath "$3")
probe=$(realpath "$4")
runs=${5:-${STARTUP_RUNS:-15}}

# The floor loads what the editor loads at start only while both import the same DLLs.
dlls() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' '; }
if command -v x86_64-w64-mingw32-objdump >/dev/null && [ "$(dlls "$gildmere")" != "$(dlls "$floor")" ]; then
    echo "The floor program imports $(dlls "$floor"), gildmere.exe $(dlls "$gildmere"): make them the same."
    exit 1
fi

if [ -z "${GILDMERE_BENCH_DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian: xvfb xauth)"; exit 1; }
    export GILDMERE_BENCH_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset" bash "$0" "$@"
fi

work=$(mktemp -d)
export WINEPREFIX=${WINEPREFIX:-$work/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
[ -f "$WINEPREFIX/system.reg" ] || { wine wineboot --init >/dev/null 2>&1; wineserver -w; }
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1

# Lets the program paint its first frame before it is ended.
linger_ms=300

measure() {  # title program [args] -> ms
    local line attempt title=$1
    shift
    for attempt in 1 2 3; do
        if line=$("$probe" "$title" "$linger_ms" -- wine "$@" 2>"$work/probe.err"); then
            line=${line#shown_ms=}
            echo "${line% peak_rss_kb=*}"
            return 0
        fi
        echo "run of $1 failed (attempt $attempt): $(cat "$work/probe.err")" >&2
    done
    return 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
range() { sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo " - " hi }'; }

measure "Gildmere" "$gildmere" >/dev/null
measure "Bare window" "$bare" >/dev/null
measure "Floor window" "$floor" >/dev/null
: >"$work/gildmere"
: >"$work/bare"
: >"$work/label"
: >"$work/floor"
for _ in $(seq "$runs"); do
    measure "Gildmere" "$gildmere" >>"$work/gildmere"
    measure "Bare window" "$bare" >>"$work/bare"
    measure "Floor window" "$floor" >>"$work/floor"
    measure "Bare window" "$bare" --label >>"$work/label"
done

gm=$(median <"$work/gildmere")
bm=$(median <"$work/bare")
lm=$(median <"$work/label")
fm=$(median <"$work/floor")
echo "| Program under Wine | Window shown (ms, median of $runs) | range | Size |"
echo "|---|---|---|---|"
echo "| bare Win32 window | $bm | $(range <"$work/bare") | $(stat -c %s "$bare") bytes |"
echo "| bare Win32 window with one label | $lm | $(range <"$work/label") | |"
echo "| floor: manifest, start-up DLLs, the main window's child windows as plain ones | $fm | $(range <"$work/floor") | $(stat -c %s "$floor") bytes |"
echo "| gildmere.exe | $gm | $(range <"$work/gildmere") | $(stat -c %s "$gildmere") bytes |"
awk -v g="$gm" -v f="$fm" -v b="$bm" -v l="$lm" -v s="$(stat -c %s "$gildmere")" 'BEGIN {
    printf "| gildmere.exe / floor, / bare, / bare with a label | %.2f, %.2f, %.2f | | %.2f MiB |\n", g / f, g / b, g / l, s / 1048576 }'
if [ -n "${STARTUP_MAX_RATIO:-}" ]; then
    awk -v g="$gm" -v f="$fm" -v max="$STARTUP_MAX_RATIO" 'BEGIN { exit !(g <= f * max) }' ||
        { echo "gildmere.exe starts in more than ${STARTUP_MAX_RATIO}x the floor program's time"; exit 1; }
fi
