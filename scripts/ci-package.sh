#!/usr/bin/env bash
# The Debian package: made with CPack from the test build (build/, which scripts/test.sh made),
# installed on this machine with apt, then the installed programs run and the installed desktop
# entry and metainfo validated. Needs root or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/step.sh
build=build

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
id=io.github.gildmere.Gildmere

step "packages" scripts/setup.sh dpkg-dev file desktop-file-utils appstream shared-mime-info xvfb xauth

build_package() {
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --parallel 2
    id=$(sed -n 's/^GILDMERE_APP_ID:STRING=//p' "$build/CMakeCache.txt")
    rm -f "$build"/gildmere_*.deb
    (cd "$build" && cpack -G DEB)
    dpkg-deb --field "$build"/gildmere_*.deb Package Version Depends
}
step "build the package" build_package

install_package() {
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --reinstall "$(realpath "$build"/gildmere_*.deb)"
}
step "apt-get install ./gildmere_*.deb" install_package

check_installed() {
    local no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
    "${no_display[@]}" gildmere --version
    gildmere-cli --version
    # The installed program starts, opens the demo save and keeps running until it is stopped.
    local rc=0 home
    home=$(mktemp -d)
    HOME=$home xvfb-run -a timeout 5 gildmere examples/bg/save/000000001-Demo/BALDUR.GAM || rc=$?
    rm -rf "$home"
    [ "$rc" -eq 124 ] || { echo "gildmere ended with $rc"; return 1; }
    gildmere-cli show examples/bg/save/000000001-Demo/BALDUR.GAM >"$build/package-show.json"
    grep -q '"partyCount": 6' "$build/package-show.json"
    grep -q '"game": "bg"' "$build/package-show.json"
    desktop-file-validate "/usr/share/applications/$id.desktop"
    appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml"
    for page in gildmere gildmere-cli; do [ -f "/usr/share/man/man1/$page.1.gz" ]; done
    # Icons rendered from their drawings at every size, the save files' own icon, the copyright file.
    for size in 16 24 32 48 64 128 256; do
        [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" ]
        [ -f "/usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-gildmere-save.png" ]
    done
    [ -f "/usr/share/icons/hicolor/scalable/apps/$id.svg" ]
    [ "$(identify -format '%k' "/usr/share/icons/hicolor/256x256/apps/$id.png")" -gt 64 ]
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' /usr/share/doc/gildmere/copyright
    grep -qx 'License: Expat' /usr/share/doc/gildmere/copyright
    [ -f LICENSE ]
    grep -qx 'Categories=Game;RolePlaying;' "/usr/share/applications/$id.desktop"
    grep -qx 'StartupWMClass=gildmere' "/usr/share/applications/$id.desktop"
    grep -qx 'application/x-gildmere-save:application-x-gildmere-save' /usr/share/mime/icons
    # The system's MIME database, refreshed by shared-mime-info's trigger, knows the save names.
    grep -q ":baldur.gam$" /usr/share/mime/globs2
    grep -q ":icewind.gam$" /usr/share/mime/globs2
}
step "run and validate the installed files" check_installed
