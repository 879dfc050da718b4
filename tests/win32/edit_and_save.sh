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
gildmere=$(realpath "$1")
make_save=$(realpath "$2")
out=$(realpath -m "$3")

if [ -z "${DISPLAY:-}" ] && [ -z "${GILDMERE_E2E_DISPLAY:-}" ]; then
    for tool in xvfb-run xauth xdotool import; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (Debian: xvfb xauth xdotool imagemagick)"; exit 1; }
    done
    export GILDMERE_E2E_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96 -nolisten tcp" bash "$0" "$@"
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$out"
mkdir -p "$out"

gold=123456
wine "$make_save" "$(winepath -w "$out")" "$gold"
save=$out/save/MySave/BALDUR.GAM
[ -f "$save" ] && [ -f "$out/expected.GAM" ]

step_name="start"
step() {
    step_name=$1
    echo "- $1"
}

pid=""
finish() {
    local rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "FAILED at: $step_name"
        import -window root "$out/failure.png" 2>/dev/null || true
        echo "screen at the failure: $out/failure.png; program output: $out/gildmere.log"
    fi
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    exit "$rc"
}
trap finish EXIT

# A visible window whose whole title is $1, waiting up to 60 s for it to appear.
window() {
    local id
    for _ in $(seq 600); do
        for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            echo "$id"
            return 0
        done
        sleep 0.1
    done
    echo "no window \"$1\"" >&2
    return 1
}

# Waits until no visible window has the title $1.
gone() {
    for _ in $(seq 200); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echo "window \"$1\" is still shown"
    return 1
}

focus() {
    xdotool windowfocus --sync "$1"
    sleep 0.3
}

# Twips of the layouts to pixels at 96 dots per inch.
px() { echo $((($1 * 96 + 720) / 1440)); }

# Clicks the middle of a control given in twips (left, top, width, height), relative to the
# window's client area, which begins $2 pixels below the window's top.
click() {
    local win=$1 below=$2 left=$3 top=$4 width=$5 height=$6
    local x=$(($(px "$left") + $(px "$width") / 2))
    local y=$((below + $(px "$top") + $(px "$height") / 2))
    xdotool mousemove --window "$win" --sync "$x" "$y" click 1
    sleep 0.3
}

# Replaces the text of the focused edit box, as a person does: End, Shift+Home, type.
retype() {
    xdotool key End shift+Home
    xdotool type --delay 40 "$1"
}

step "start the program"
wine "$gildmere" >"$out/gildmere.log" 2>&1 &
pid=$!
main=$(window "Gildmere")
focus "$main"
eval "$(xdotool getwindowgeometry --shell "$main")"
# Below the client area lies the status line, 300 twips high.
menu=$((HEIGHT - $(px 4620) - $(px 300)))

step "Ctrl+O, type the path, Enter"
xdotool key ctrl+o
dialog=$(window "LOAD Save Game")
focus "$dialog"
xdotool type --delay 20 "$(winepath -w "$save")"
xdotool key Return
gone "LOAD Save Game"
window "Gildmere - MySave" >/dev/null

step "click portrait 2"
focus "$main"
click "$main" "$menu" 120 $((480 + 600 * 2)) 350 495

step "click Base Stats"
# Frame1 at 600, 1920; the button at 120, 600 inside it.
click "$main" "$menu" $((600 + 120)) $((1920 + 600)) 1455 375
# The dialog's title names the member shown: slot 2 of the save is Brenna.
base=$(window "Base Stats - Brenna")
focus "$base"

step "type 18 into Str, OK"
# The dialog's Frame1 at 120, 120; txtStr at 600, 1800 inside it; OKButton at 3840, 240.
click "$base" 0 $((120 + 600)) $((120 + 1800)) 495 285
retype 18
click "$base" 0 3840 240 1215 375
gone "Base Stats - Brenna"

step "type the gold"
focus "$main"
click "$main" "$menu" 2640 720 735 285
retype "$gold"

step "Ctrl+S"
xdotool key ctrl+s
for _ in $(seq 100); do
    cmp -s "$save" "$out/expected.GAM" && break
    sleep 0.1
done

step "screenshot"
# The pointer off the window first, so that no tooltip covers it.
xdotool mousemove 1000 700
sleep 1
import -window "$main" "$out/main-window.png"

step "compare the file"
if ! cmp -s "$save" "$out/expected.GAM"; then
    echo "the saved file differs from the expected one (offset, saved byte, expected byte; octal):"
    cmp -l "$save" "$out/expected.GAM" | head -20 || true
    exit 1
fi

step "Ctrl+X ends the program"
focus "$main"
xdotool key ctrl+x
for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end"
    exit 1
fi
wait "$pid"
pid=""
echo "passed; screenshot: $out/main-window.png"
