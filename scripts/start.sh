#!/usr/bin/env bash
# Starts the editor built in BUILD_DIR (run.sh calls it once the build is done). Without a display
# the window can open on, it says so in one line and prints, as JSON, what the editor would show of
# the demo save (gildmere-cli show), and ends with exit code 0: on a machine without a desktop the
# run command still shows the program at work.
#
#   scripts/start.sh BUILD_DIR [ARGUMENT...]
set -uo pipefail
build=$1
shift
demo=$(cd "$(dirname "$0")/.." && pwd)/examples/bg/save/000000001-Demo/BALDUR.GAM

show_demo() {
    exec "$build/src/cli/gildmere-cli" show "$demo"
}

# The editor's own rule (src/app/main.cpp): with none of these set there is no display to try.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "gildmere: no display (DISPLAY and WAYLAND_DISPLAY are unset), so here is what it shows of the demo" \
         "save $demo; for the window: xvfb-run -a bash scripts/run.sh (Debian package xvfb)" >&2
    show_demo
fi

# A display is named: the editor tries it. If it cannot be opened, the editor has said so in one
# line (ending with exit code 2) and the demo save is shown instead.
said=$(mktemp)
trap 'rm -f "$said"' EXIT
exec 3>&1
"$build/src/app/gildmere" "$@" 2>&1 >&3 3>&- | tee "$said" >&2  # its messages shown and kept
rc=${PIPESTATUS[0]}
if [ "$rc" -eq 2 ] && grep -q '^gildmere: cannot open .*display' "$said"; then
    rm -f "$said"
    show_demo
fi
exit "$rc"
