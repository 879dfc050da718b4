#!/usr/bin/env bash
# End-to-end: starts the built program under a virtual X display and edits a save the way a person
# does, with keyboard and mouse only: Ctrl+O, the save's path typed into the file dialog, Enter;
# portrait 2; "Base Stats"; 18 into the Str box; OK; a new gold into the gold box; Ctrl+S. Then the
# file must hold exactly the expected bytes. A screenshot of the main window is left in OUTDIR.
# Last, the program started with the save's path must show it open.
#
#   edit_and_save.sh GILDMERE MAKE_SAVE OUTDIR
#
# There is no window manager on the virtual display: every window gets the input focus explicitly
# before keys are typed, and keys go through XTEST (Qt ignores events sent to a window).
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
gildmere=$(realpath "$1")
make_save=$(realpath "$2")
out=$(realpath -m "$3")

if [ -z "${GILDMERE_E2E_DISPLAY:-}" ]; then
    e2e_need_tools "xvfb xauth xdotool imagemagick" xvfb-run xauth xdotool import
    rm -rf "$out"
    mkdir -p "$out"
fi
e2e_under_xvfb GILDMERE_E2E_DISPLAY "$0" "$@"

gold=123456
"$make_save" "$out" "$gold"
save=$out/save/MySave/BALDUR.GAM
cp "$save" "$out/original.GAM"
: "${GILDMERE_BACKUP_DIR:=$out/backups}"
export GILDMERE_BACKUP_DIR

# A private home, runtime folder and (empty) Wine prefix: no game is found, nothing is remembered.
mkdir -p "$out/home" "$out/runtime"
chmod 700 "$out/runtime"
export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_RUNTIME_DIR=$out/runtime WINEPREFIX=$out/no-wine LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb

pid=""
trap 'e2e_on_exit "$out" pid' EXIT

e2e_step "start the program"
"$gildmere" >"$out/gildmere.log" 2>&1 &
pid=$!
main=$(e2e_window "Gildmere")
[ -n "$main" ]
# Its class is the one the desktop entry names (StartupWMClass=gildmere), which ties them together.
xprop -id "$main" WM_CLASS | grep -qx 'WM_CLASS(STRING) = "gildmere", "gildmere"'
e2e_focus "$main"
# The window is its client area plus the menu bar above it and the status line (300 twips) below.
eval "$(xdotool getwindowgeometry --shell "$main")"
e2e_grid "$main" 3990
menu=$((HEIGHT - $(e2e_px 6690) - $(e2e_px 300)))

e2e_step "Ctrl+O, type the path, Enter"
xdotool key ctrl+o
dialog=$(e2e_window "LOAD Save Game")
[ -n "$dialog" ]
e2e_focus "$dialog"
xdotool type --delay 20 "$save"
xdotool key Return
# The name completer may take the first Enter for itself.
if ! e2e_gone "LOAD Save Game" 2>/dev/null; then xdotool key Return; e2e_gone "LOAD Save Game"; fi
[ -n "$(e2e_window "Gildmere - MySave")" ]

e2e_edit_party "$main" "$menu" "$gold" "$save" "$out/expected.GAM"

e2e_step "screenshot"
import -window "$main" "$out/main-window.png"

e2e_step "compare the file"
e2e_same_file "$save" "$out/expected.GAM"

e2e_step "the file as it was is backed up"
backups=("$GILDMERE_BACKUP_DIR"/MySave-*/*-BALDUR.GAM)
if [ ${#backups[@]} -ne 1 ] || ! cmp -s "${backups[0]}" "$out/original.GAM"; then
    echo "expected one backup holding the file as it was, found: ${backups[*]}"
    exit 1
fi

e2e_step "Ctrl+X ends the program"
e2e_focus "$main"
xdotool key ctrl+x
e2e_wait_end "$pid" 100 || e2e_die "the program did not end"
wait "$pid"
pid=""

e2e_step "gildmere PATH opens the save at start"
"$gildmere" "$save" >>"$out/gildmere.log" 2>&1 &
pid=$!
main=$(e2e_window "Gildmere - MySave")
[ -n "$main" ]
e2e_focus "$main"
xdotool key ctrl+x
e2e_wait_end "$pid" 100 || true
wait "$pid"
pid=""
echo "passed; screenshot: $out/main-window.png"
