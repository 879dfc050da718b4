#!/usr/bin/env bash
# The Windows code path, run for real: cross-builds the Qt-free code (roster, loading, saving,
# installation discovery with the Windows registry, gildmere-cli), the Windows editor gildmere.exe
# and their tests with mingw-w64, GoogleTest built from Debian's sources for the target, and runs
# them under Wine in a fresh prefix inside the build folder, on a virtual X display: the tests of
# the Win32 windows and an end-to-end edit of a save with gildmere.exe driven by xdotool. Then runs
# gildmere-cli show and set under Wine and on Linux on the same fixtures and requires the same
# output, exit codes and resulting files, byte for byte. Then installs the installer silently,
# starts the installed editor and uninstalls it, and measures the editor's start-up against a
# floor program and a bare Win32 window.
#
#   scripts/ci-windows.sh          build folder build-windows (WINDOWS_BUILD_DIR to change)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
toolchain=$root/cmake/mingw-w64.cmake

export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no prompts to install .NET or a browser engine

source scripts/step.sh
source tests/support/e2e.sh
# Steps whose failure does not stop the later ones.
failed=()

step "packages" scripts/setup.sh g++-mingw-w64-x86-64-posix wine wine64 googletest imagemagick xvfb xauth xdotool \
    nsis libx11-dev libz-mingw-w64-dev

# Everything below runs on a virtual X display of its own: Wine draws the windows there.
e2e_under_xvfb GILDMERE_CI_DISPLAY "$0" "$@"

# GoogleTest for the target, from Debian's sources, installed inside the build folder.
gtest_root=$build/googletest-root
build_googletest() {
    [ -f "$gtest_root/lib/cmake/GTest/GTestConfig.cmake" ] && return 0
    cmake -S /usr/src/googletest -B "$build/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_root" >/dev/null
    cmake --build "$build/googletest" --parallel 2
    cmake --install "$build/googletest" >/dev/null
}
step "googletest for Windows" build_googletest

# The prefix must exist before the build: test discovery runs the test programs under Wine.
make_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] || wine wineboot --init
    wineserver -w
}
step "wine prefix" make_prefix

# A wineserver that stays up while the build and the tests start many short Wine processes. Wine's
# background services start with the first process and would keep its output open (and the test
# discovery waiting for it): start them here, writing nowhere.
trap 'wineserver -k 2>/dev/null || true' EXIT
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1

build_windows() {
    cmake -S . -B "$build/win" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DGILDMERE_WITH_QT=OFF -DGILDMERE_WITH_BENCH=OFF -DGILDMERE_WINEPREFIX="$WINEPREFIX" \
        -DGTest_DIR="$gtest_root/lib/cmake/GTest" >/dev/null
    cmake --build "$build/win" --parallel 2
}
step "cross build" build_windows

# One executable, no DLL beside it, under 4 MiB.
check_exe() {
    local exe=$build/win/src/win32/gildmere.exe size
    size=$(stat -c %s "$exe")
    echo "gildmere.exe: $size bytes"
    if x86_64-w64-mingw32-objdump -p "$exe" | grep -i "DLL Name" | grep -v -i -E \
        '(kernel32|user32|gdi32|comctl32|comdlg32|shell32|advapi32|bcrypt|msvcrt|ole32|shlwapi|api-ms-win-.*)\.dll'; then
        echo "gildmere.exe needs a DLL that Windows does not have"
        return 1
    fi
    [ "$size" -lt $((4 * 1024 * 1024)) ]
}
step "gildmere.exe" check_exe || failed+=("gildmere.exe")

step "tests under Wine" ctest --test-dir "$build/win" --output-on-failure --parallel 2 --timeout 300 ||
    failed+=("tests under Wine")

# The window fit and the captions again at 144 and 192 DPI: Wine reads the DPI from the prefix's
# registry when a program starts. The prefix is put back at 96 DPI afterwards.
fit_at_dpis() {
    local dpi rc=0 desktop='HKCU\Control Panel\Desktop'
    for dpi in 144 192; do
        echo "at $dpi DPI"
        wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        bash cmake/wine-run.sh wine "$build/win/tests/win32/gildmere_win32_test.exe" \
            --gtest_filter='Win32WindowFit.*' ||
            rc=1
    done
    wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
    return $rc
}
step "window fit at 144 and 192 DPI" fit_at_dpis || failed+=("window fit at 144 and 192 DPI")

# The Linux side of the comparison: the same command-line tool, and the fixture maker.
build_linux() {
    cmake -S . -B "$build/linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGILDMERE_WITH_QT=OFF \
        -DGILDMERE_WITH_BENCH=OFF -DGILDMERE_WITH_TESTS=OFF -DGILDMERE_FUZZ=ON >/dev/null
    cmake --build "$build/linux" --parallel 2 --target gildmere-cli gildmere_make_corpus
}
step "Linux build" build_linux

linux_cli=$build/linux/src/cli/gildmere-cli
windows_cli=$build/win/src/cli/gildmere-cli.exe
work=$build/compare
save_name=save
differences=0

# Runs one command line on Linux and under Wine, each in a fresh copy of a save folder at the same
# place (named $save_name), with the save's bare file name as the path. Compares stdout, exit code,
# stderr (unless the reason comes from the system) and the folder afterwards. The tool prints the
# save's absolute path, which Wine sees as Z:\ and backslashes: the Linux output gets the same form
# first.
compare_run() {
    local label=$1 folder=$2; shift 2
    local run=$work/run dir=$work/run/$save_name
    rm -rf "$run"
    mkdir -p "$run"
    local lx=0 wx=0
    cp -r "$folder" "$dir"
    # Each side backs up into a folder of its own inside the run, never into a home folder.
    (cd "$dir" && GILDMERE_BACKUP_DIR="$run/linux-backups" "$linux_cli" "$@" >"$run/linux.raw" \
        2>"$run/linux.err.raw") || lx=$?
    mv "$dir" "$run/linux"
    cp -r "$folder" "$dir"
    (cd "$dir" && GILDMERE_BACKUP_DIR="Z:${run//\//\\}\\windows-backups" WINE_RUN_LOG="$work/wine-run.log" \
        bash "$root/cmake/wine-run.sh" wine "$windows_cli" "$@" >"$run/windows.out" 2>"$run/windows.err") || wx=$?
    mv "$dir" "$run/windows"

    local windows_dir="Z:${dir//\//\\}"
    local escaped_dir="Z:${dir//\//\\\\}"
    replace() { perl -pe 'BEGIN { $from = shift; $to = shift } s/\Q$from\E/$to/g' "$@"; }
    replace "$dir/" "$escaped_dir\\\\" <"$run/linux.raw" >"$run/linux.out"
    replace "$dir/" "$windows_dir\\" <"$run/linux.err.raw" >"$run/linux.err"

    local problems=()
    [ "$lx" = "$wx" ] || problems+=("exit code $lx on Linux, $wx under Wine")
    if ! cmp -s "$run/linux.out" "$run/windows.out"; then
        if cmp -s "$run/linux.out" <(tr -d '\r' <"$run/windows.out"); then
            problems+=("stdout differs in its line ends only (CR LF under Wine)")
        else
            problems+=("stdout differs")
        fi
    fi
    if [ "$lx" != 3 ] && ! cmp -s "$run/linux.err" <(tr -d '\r' <"$run/windows.err"); then
        problems+=("stderr differs")
    fi
    diff -r -q "$run/linux" "$run/windows" >/dev/null || problems+=("files differ afterwards")
    if [ ${#problems[@]} -gt 0 ]; then
        differences=$((differences + 1))
        echo "DIFFERENT $label: ${problems[*]}"
        mkdir -p "$work/failed"
        cp -r "$run" "$work/failed/$(echo "$label" | tr ' /:' '___')"
    fi
}

compare_cli() {
    rm -rf "$work"
    "$build/linux/fuzz/gildmere_make_corpus" saves "$work/saves"
    local runs=0
    for folder in "$work/saves"/*/; do
        folder=${folder%/}
        local name
        name=$(basename "$folder")
        local save
        save=$(cd "$folder" && ls)
        compare_run "$name: show" "$folder" show "$save"
        compare_run "$name: set gold" "$folder" set "$save" gold=1500
        compare_run "$name: set members" "$folder" set "$save" 0.pcStr=26 0.pcDex=2.9 0.pcAC=254 \
            0.pcCurHP=-32768 0.pcExp=2147483647 gold=12.5
        compare_run "$name: set dry run" "$folder" set "$save" --dry-run 1.pcThac0=0 1.pcPockets=255 gold=-5
        runs=$((runs + 4))
    done
    # Refusals and failures: read-only field, bad text, unknown field, not a save name, no file.
    local six=$work/saves/bg-party6
    compare_run "refused lore" "$six" set BALDUR.GAM 0.pcLore=5
    compare_run "refused text" "$six" set BALDUR.GAM 0.pcStr=abc
    compare_run "refused field" "$six" set BALDUR.GAM 0.pcNope=1
    compare_run "refused slot" "$work/saves/bg-party2" set BALDUR.GAM 3.pcStr=10
    compare_run "usage" "$six" set
    compare_run "not a save" "$six" show NOTASAVE.GAM
    compare_run "missing file" "$six" show ICEWIND.GAM
    runs=$((runs + 7))
    # A folder name that no ANSI code page holds (French, Greek, Chinese): the path reaches the
    # system intact and comes back in the output as UTF-8.
    save_name="Partie été Ωμέγα 存档"
    compare_run "non-ASCII folder: show" "$six" show BALDUR.GAM
    compare_run "non-ASCII folder: set" "$six" set BALDUR.GAM 0.pcStr=18 gold=7
    compare_run "non-ASCII folder: full path" "$six" show "$work/run/$save_name/BALDUR.GAM"
    save_name=save
    runs=$((runs + 3))
    echo "$runs command lines compared, $differences different"
    if [ -s "$work/wine-run.log" ]; then cat "$work/wine-run.log"; fi
    [ "$differences" -eq 0 ]
}
step "gildmere-cli: Linux against Wine" compare_cli || failed+=("gildmere-cli: Linux against Wine")

# The installer as a player runs it, silently: it installs, the editor it installed starts and
# closes, the Start menu entry and the uninstall key are there; the uninstaller removes them and
# every file. The registry is read from the prefix's files, which Wine writes when its server
# ends: from here on no server is kept running.
installer_round_trip() {
    local version setup zip
    version=$(sed -n 's/^project(Gildmere VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    setup=$build/win/dist/gildmere-$version-setup.exe
    zip=$build/win/dist/gildmere-$version-portable.zip
    [ -f "$setup" ] && [ -f "$zip" ] || { echo "no installer or zip in $build/win/dist"; return 1; }
    [ "$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')" = "LICENSE.txt README.txt gildmere.exe " ] ||
        { echo "the zip holds: $(cmake -E tar tf "$zip" | tr '\n' ' ')"; return 1; }

    wineserver -k 2>/dev/null || true
    wineserver -w
    local files=$build/installer-files
    # Files of the prefix, leaving out the system's own and temporary ones, which Wine changes itself.
    list_files() { (cd "$WINEPREFIX/drive_c" && find . -type f -not -path './windows/*' -not -ipath '*/temp/*' | sort); }
    list_files >"$files.before"

    wine "$setup" /S
    wineserver -w
    local dir="$WINEPREFIX/drive_c/Program Files/Gildmere"
    [ -f "$dir/gildmere.exe" ] && [ -f "$dir/uninstall.exe" ] || { echo "nothing installed in $dir"; return 1; }
    local link
    link=$(cd "$WINEPREFIX/drive_c" && find . -path '*Start Menu/Programs/Gildmere.lnk' | head -1)
    [ -n "$link" ] || { echo "no Start menu entry"; return 1; }
    echo "Start menu entry: $link"
    # The uninstall key, in HKLM (system.reg) for an install for all users, else in HKCU (user.reg).
    uninstall_key() {
        awk 'index($0, "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Gildmere]") == 1 { on = 1; next }
             on && /^\[/ { on = 0 } on && /^"/ { print }' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"
    }
    local key
    key=$(uninstall_key)
    echo "$key"
    local expected
    for expected in '"DisplayName"="Gildmere"' "\"DisplayVersion\"=\"$version\"" \
        '"Publisher"="The Gildmere developers"' '"UninstallString"=' '"InstallLocation"=' '"DisplayIcon"=' \
        '"EstimatedSize"=dword:'; do
        grep -qF "$expected" <<<"$key" || { echo "the uninstall key lacks $expected"; return 1; }
    done

    wine "$dir/gildmere.exe" &
    local pid=$! main=""
    for _ in $(seq 600); do
        main=$(xdotool search --onlyvisible --name '^Gildmere$' 2>/dev/null | head -1) && [ -n "$main" ] && break
        sleep 0.1
    done
    [ -n "$main" ] || { echo "the installed editor showed no window"; kill "$pid"; return 1; }
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+x
    wait "$pid" || { echo "the installed editor ended with a failure"; return 1; }
    wineserver -w

    wine "$dir/uninstall.exe" /S
    # The uninstaller runs from a copy of itself: the server ends only once that copy has.
    wineserver -w
    [ -z "$(uninstall_key)" ] || { echo "the uninstall key is still there"; return 1; }
    list_files >"$files.after"
    if ! cmp -s "$files.before" "$files.after"; then
        echo "files left behind or lost:"
        diff "$files.before" "$files.after"
        return 1
    fi
}
step "installer: install, start, uninstall" installer_round_trip || failed+=("installer")

# Start-up against the floor program and a bare Win32 window, as the benchmark measures it. The
# goal (1.10x the floor) is read off its table; a loaded machine's timings are no verdict, so the
# step fails only when the benchmark cannot run (STARTUP_MAX_RATIO=1.10 makes it fail above the
# goal, on a quiet machine).
startup_benchmark() {
    g++ -O2 -o "$build/startup_probe" bench/startup/StartupProbe.cpp -lX11
    STARTUP_RUNS=${STARTUP_RUNS:-21} bash bench/win32/measure_startup.sh \
        "$build/win/src/win32/gildmere.exe" "$build/win/src/win32/gildmere_win32_bare_window.exe" \
        "$build/win/src/win32/gildmere_win32_floor_window.exe" "$build/startup_probe"
}
step "start-up benchmark" startup_benchmark || failed+=("start-up benchmark")

if [ ${#failed[@]} -gt 0 ]; then
    printf 'FAILED: %s\n' "${failed[@]}"
    exit 1
fi
