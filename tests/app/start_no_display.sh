#!/usr/bin/env bash
# scripts/run.sh's last step (scripts/start.sh) without a display that can be opened: one line says
# so, the demo save is printed as JSON by gildmere-cli show, and the exit code is 0.
#
#   start_no_display.sh BUILD_DIR
set -uo pipefail
build=$1
start=$(cd "$(dirname "$0")/../.." && pwd)/scripts/start.sh
runtime=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$runtime" "$out"' EXIT
chmod 700 "$runtime"

failed=0
check() {  # description, then the environment settings to run with
    local what=$1
    shift
    local err rc lines
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$@" \
          timeout 60 bash "$start" "$build" 2>&1 >"$out")
    rc=$?
    lines=$(printf '%s\n' "$err" | grep -c .)
    if [ "$rc" -ne 0 ] || [ "$lines" -ne 1 ] || ! grep -q 'display' <<<"$err" ||
       ! grep -q '"partyCount": 6' "$out" || ! grep -q '"game": "bg"' "$out"; then
        echo "FAIL $what: exit code $rc, stderr:"
        printf '%s\n' "$err"
        echo "stdout:"
        head -c 400 "$out"
        failed=1
    else
        echo "ok   $what: $err"
    fi
}

check "display unset"
dead=4097
if command -v xdpyinfo >/dev/null; then
    while DISPLAY=":$dead" xdpyinfo >/dev/null 2>&1; do dead=$((dead + 1)); done
fi
check "display :$dead not running" DISPLAY=":$dead"
exit "$failed"
