#!/usr/bin/env bash
# Writes src/app/startup-functions.txt, the list of gildmere's own functions that run from its start
# until its main window has been up for a while, which the linker lays out together (the kernel
# maps a program's code in blocks around each page touched). Runs the program under callgrind on a
# virtual display, in the start-up benchmark's player home. Run it again when start-up changes;
# names that are gone are skipped by the linker, new start-up code is merely placed elsewhere.
#
#   scripts/startup-order.sh [BUILD]    (default: build; needs valgrind, xvfb-run)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-build}")
program=$build/src/app/gildmere
probe=$build/bench/startup/gildmere_startup_probe

if [ -z "${GILDMERE_ORDER_DISPLAY:-}" ]; then
    command -v valgrind >/dev/null || { echo "valgrind is missing"; exit 1; }
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian: xvfb xauth)"; exit 1; }
    cmake --build "$build" --target gildmere gildmere_startup_probe
    export GILDMERE_ORDER_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset" bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/bench/startup/player_home.sh"
enter_home "$work"

# The window up, then five seconds more under callgrind (its first paint, the save-folder search).
"$probe" Gildmere 5000 -- valgrind -q --tool=callgrind --callgrind-out-file="$work/profile" --dump-instr=no \
    --demangle=no --compress-strings=no --compress-pos=no "$program" >/dev/null
nm --defined-only "$program" | awk '$2 ~ /^[tTwWiI]$/ { print $3 }' | sort -u >"$work/symbols"
awk -v program="$program" '/^ob=/ { ob = substr($0, 4) } /^fn=/ && ob == program { print substr($0, 4) }' \
    "$work/profile" | sort -u | comm -12 - "$work/symbols" >"$root/src/app/startup-functions.txt"
echo "$(wc -l <"$root/src/app/startup-functions.txt") functions in src/app/startup-functions.txt"
