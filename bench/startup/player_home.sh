# make_home DIR: the made-up player's home folder the start-up benchmarks run in (sourced by
# measure_startup.sh and scripts/startup-order.sh).
# A player's home folder: a Wine prefix with a 2 MiB registry that names Baldur's Gate, ten saves
# in its save folder, 40 Proton prefixes (one holding Enhanced Edition saves), a Bottles and a
# Lutris prefix, and a native Enhanced Edition. The game lookup reads the registry before the
# window shows; the save-folder search runs beside the window's start.
make_home() {
    local home=$1 prefix=$1/.wine i
    mkdir -p "$prefix/drive_c/Games/BG/save" "$prefix/dosdevices"
    ln -s ../drive_c "$prefix/dosdevices/c:"
    {
        printf 'WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n'
        awk 'BEGIN { for (i = 0; i < 12000; i++)
            printf "[Software\\\\Classes\\\\CLSID\\\\{%08X-0000-0000-0000-000000000000}] 1700000000\n#time=1d8f0e3c1a2b3c4\n@=\"Component %d\"\n\"ThreadingModel\"=\"Both\"\n\"Data\"=hex:00,11,22,33,44,55,66,77\n\n", i, i }'
        printf '[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\BGMain.exe] 1700000000\n"Path"="C:\\\\Games\\\\BG"\n'
    } >"$prefix/system.reg"
    for i in $(seq -w 1 10); do
        mkdir -p "$prefix/drive_c/Games/BG/save/0000000$i-Save $i"
        : >"$prefix/drive_c/Games/BG/save/0000000$i-Save $i/BALDUR.GAM"
    done
    for i in $(seq 1 40); do
        mkdir -p "$home/.local/share/Steam/steamapps/compatdata/$((200000 + i))/pfx/drive_c/users/steamuser/Documents"
        printf 'WINE REGISTRY Version 2\n' >"$home/.local/share/Steam/steamapps/compatdata/$((200000 + i))/pfx/system.reg"
    done
    mkdir -p "$home/.local/share/Steam/steamapps/compatdata/200001/pfx/drive_c/users/steamuser/Documents/Baldur's Gate - Enhanced Edition/save/000000001-Quick"
    : >"$home/.local/share/Steam/steamapps/compatdata/200001/pfx/drive_c/users/steamuser/Documents/Baldur's Gate - Enhanced Edition/save/000000001-Quick/BALDUR.GAM"
    mkdir -p "$home/.steam" && ln -s ../.local/share/Steam "$home/.steam/steam"
    mkdir -p "$home/.local/share/bottles/bottles/Games/drive_c/users/bob/Documents" "$home/Games/bg2/drive_c/users"
    mkdir -p "$home/.local/share/Icewind Dale - Enhanced Edition/save"
}

# enter_home WORK: the player's home made in WORK/home, with a private runtime folder, and the
# environment the programs start in (the X display, no Wine prefix or data folder of this machine).
enter_home() {
    mkdir -p "$1/home" "$1/runtime"
    chmod 700 "$1/runtime"
    make_home "$1/home"
    export HOME=$1/home XDG_RUNTIME_DIR=$1/runtime QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
    unset WINEPREFIX XDG_DATA_HOME
}
