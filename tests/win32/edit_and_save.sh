#!/usr/bin/env bash
# End-to-end under Wine: starts gildmere.exe on an X display and edits a save the way a person
# does, with keyboard and mouse only: Ctrl+O, the save's path typed into the Open dialog, Enter;
# portrait 2; "Base Stats"; 18 into the Str box; OK; a new gold into the gold box; Ctrl+S. Then the
# file must hold exactly the expected bytes. A screenshot of the main window is left in OUTDIR.
#
#   edit_and_save.sh GILDMERE_EXE MAKE_SAVE_EXE OUTDIR
#
# Runs in $WINEPREFIX, on $DISPLAY when set, else on a virtual display of its own. There is no
# window manager: windows get the input focus explicitly before keys are typed, and Wine's top-level
# X windows hold the menu bar and client area only (no title bar).
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
gildmere=$(realpath "$1")
make_save=$(realpath "$2")
out=$(realpath -m "$3")

if [ -z "${DISPLAY:-}" ]; then
    e2e_need_tools "xvfb xauth xdotool imagemagick" xvfb-run xauth xdotool import
    e2e_under_xvfb GILDMERE_E2E_DISPLAY "$0" "$@"
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$out"
mkdir -p "$out"
# Wine is slower to show a window and to take a focus or a click.
E2E_WAIT=60 E2E_SETTLE=0.3

gold=123456
wine "$make_save" "$(winepath -w "$out")" "$gold"
# The window's place and the last folder an earlier run remembered would move the clicks below.
wine reg delete 'HKCU\Software\Gildmere' /f >/dev/null 2>&1 || true
save=$out/save/MySave/BALDUR.GAM
[ -f "$save" ] && [ -f "$out/expected.GAM" ]

pid=""
trap 'e2e_on_exit "$out" pid' EXIT

e2e_step "start the program"
wine "$gildmere" >"$out/gildmere.log" 2>&1 &
pid=$!
main=$(e2e_window "Gildmere")
e2e_focus "$main"
eval "$(xdotool getwindowgeometry --shell "$main")"
e2e_grid "$main" 3990
# Below the client area lies the status line, 300 twips high.
menu=$((HEIGHT - $(e2e_px 6690) - $(e2e_px 300)))

e2e_step "Ctrl+O, type the path, Enter"
xdotool key ctrl+o
dialog=$(e2e_window "LOAD Save Game")
e2e_focus "$dialog"
xdotool type --delay 20 "$(winepath -w "$save")"
xdotool key Return
e2e_gone "LOAD Save Game"
e2e_window "Gildmere - MySave" >/dev/null

e2e_edit_party "$main" "$menu" "$gold" "$save" "$out/expected.GAM"

e2e_step "screenshot"
# The pointer off the window first, so that no tooltip covers it.
xdotool mousemove 1000 700
sleep 1
import -window "$main" "$out/main-window.png"

e2e_step "compare the file"
e2e_same_file "$save" "$out/expected.GAM"

e2e_step "Ctrl+X ends the program"
e2e_focus "$main"
xdotool key ctrl+x
e2e_wait_end "$pid" 150 || e2e_die "the program did not end"
wait "$pid"
pid=""
echo "passed; screenshot: $out/main-window.png"
