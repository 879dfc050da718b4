#!/bin/bash
# Runs one program under Wine: wine-run.sh WINE_COMMAND... PROGRAM ARGS...
#
# When many Wine processes start at once, Wine now and then fails to start one: it ends non-zero at
# once, without a byte of output. The programs run this way (the test programs, gildmere-cli)
# print something whenever they end non-zero, so such a run never ran: it is started once more.
# Standard output passes through as it comes; standard error follows when the program has ended.
# The retry is noted on standard error, or in the file $WINE_RUN_LOG when that is set.
seen=$(mktemp -d)
trap 'rm -rf "$seen"' EXIT
"$@" 2>"$seen/err" | tee "$seen/out"
status=${PIPESTATUS[0]}
cat "$seen/err" >&2
if [ "$status" -ne 0 ] && [ ! -s "$seen/out" ] && [ ! -s "$seen/err" ]; then
    echo "wine-run.sh: the program ended ($status) before printing anything; starting it once more" \
        >>"${WINE_RUN_LOG:-/dev/stderr}"
    "$@"
    status=$?
fi
exit "$status"
