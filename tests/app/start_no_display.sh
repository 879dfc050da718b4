#!/usr/bin/env bash
# scripts/run.sh's last step (scripts/start.sh) without a display that can be opened: one line says
# so, the demo save is printed as JSON by gildmere-cli show, and the exit code is 0.
#
#   start_no_display.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/../support/e2e.sh"
build=$1
start=$(cd "$(dirname "$0")/../.." && pwd)/scripts/start.sh
e2e_temp_dir runtime
e2e_temp_dir work
out=$work/out

check() {  # description, then the environment settings to run with
    local what=$1 err rc
    shift
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$@" \
          timeout 60 bash "$start" "$build" 2>&1 >"$out")
    rc=$?
    [ "$rc" -eq 0 ] && [ "$(grep -c . <<<"$err")" -eq 1 ] && grep -q 'display' <<<"$err" &&
        grep -q '"partyCount": 6' "$out" && grep -q '"game": "bg"' "$out"
    e2e_check $? "$what" "$err" "exit code $rc, stderr:"$'\n'"$err"$'\n'"stdout:"$'\n'"$(head -c 400 "$out")"
}

e2e_each_dead_display check
exit "$e2e_failed"
