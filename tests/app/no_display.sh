#!/usr/bin/env bash
# Without a display that can be opened (unset, or naming one that does not exist) the program says
# so in one line and ends with exit code 2, rather than aborting in the toolkit.
#
#   no_display.sh GILDMERE
set -uo pipefail
source "$(dirname "$0")/../support/e2e.sh"
gildmere=$1
e2e_temp_dir runtime

check() {  # description, then the environment settings to run with
    local what=$1 err rc
    shift
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$@" \
          timeout 60 "$gildmere" 2>&1 >/dev/null)
    rc=$?
    [ "$rc" -eq 2 ] && [ "$(grep -c . <<<"$err")" -eq 1 ] && grep -q 'xvfb-run' <<<"$err"
    e2e_check $? "$what" "$err" "exit code $rc, output:"$'\n'"$err"
}

e2e_each_dead_display check
exit "$e2e_failed"
