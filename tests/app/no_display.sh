#!/usr/bin/env bash
# Without a display that can be opened (unset, or naming one that does not exist) the program says
# so in one line and ends with exit code 2, rather than aborting in the toolkit.
#
#   no_display.sh GILDMERE
set -uo pipefail
gildmere=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

failed=0
check() {  # description, then the environment settings to run with
    local what=$1
    shift
    local err rc
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$@" \
          timeout 60 "$gildmere" 2>&1 >/dev/null)
    rc=$?
    local lines
    lines=$(printf '%s\n' "$err" | grep -c .)
    if [ "$rc" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -q 'xvfb-run' <<<"$err"; then
        echo "FAIL $what: exit code $rc, output:"
        printf '%s\n' "$err"
        failed=1
    else
        echo "ok   $what: $err"
    fi
}

check "display unset"
# A display number with no server behind it.
dead=4097
if command -v xdpyinfo >/dev/null; then
    while DISPLAY=":$dead" xdpyinfo >/dev/null 2>&1; do dead=$((dead + 1)); done
fi
check "display :$dead not running" DISPLAY=":$dead"
exit "$failed"
