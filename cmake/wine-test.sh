#!/bin/bash
# Runs one test program under Wine: wine-test.sh WINE_COMMAND... PROGRAM ARGS...
#
# When many Wine processes start at once, Wine now and then fails to start one: it ends in a few
# milliseconds, non-zero, without a line of output. A test program always prints before it judges
# anything, so a run that printed nothing and failed never ran a test: it is started once more.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && [ ! -s "$out" ]; then
    echo "wine-test.sh: the program ended ($status) before printing anything; starting it once more" >&2
    "$@"
    status=$?
fi
exit "$status"
