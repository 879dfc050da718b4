#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix and checks every installed file: the list is
# exactly what a desktop needs, the desktop entry and the metainfo pass their validators, the MIME
# type matches both save names in any case, the icons have their sizes, the manual pages are
# there, and the installed programs answer --version without a display.
#
#   check_install.sh BUILD_DIR APP_ID MIME_TYPE VERSION
set -euo pipefail
build=$1 id=$2 mime=$3 version=$4
for tool in desktop-file-validate appstreamcli update-mime-database identify; do
    command -v "$tool" >/dev/null ||
        { echo "$tool is missing (Debian: desktop-file-utils appstream shared-mime-info imagemagick)"; exit 1; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAILED: $*"; exit 1; }

expected=$(cat <<LIST
bin/gildmere
bin/gildmere-cli
share/applications/$id.desktop
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/man/man1/gildmere-cli.1.gz
share/man/man1/gildmere.1.gz
share/metainfo/$id.metainfo.xml
share/mime/packages/$id.xml
LIST
)
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$(LC_ALL=C sort <<<"$expected")" ] || fail "installed files differ:"$'\n'"$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual"))"

echo "- desktop entry"
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" | { grep -v ': hint: ' || true; } | { ! grep . ; } || fail "desktop-file-validate"
grep -qx 'Exec=gildmere %f' "$desktop" || fail "Exec"
grep -qx 'Categories=Game;Utility;' "$desktop" || fail "Categories"
grep -qx "MimeType=$mime;" "$desktop" || fail "MimeType"
grep -qx "Icon=$id" "$desktop" || fail "Icon"

echo "- metainfo"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "launchable"
grep -q '<screenshot type="default">' "$prefix/share/metainfo/$id.metainfo.xml" || fail "screenshot"

echo "- MIME type"
update-mime-database "$prefix/share/mime" 2>/dev/null
for name in baldur.gam icewind.gam; do
    grep -qx "[0-9]*:$mime:$name" "$prefix/share/mime/globs2" || fail "no glob $name for $mime"
done
grep -q 'case-sensitive="false"' "$prefix/share/mime/packages/$id.xml" || fail "the globs must ignore letter case"

echo "- icons"
for size in 16 32 48 64 128 256; do
    got=$(identify -format '%w %h %m' "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")
    [ "$got" = "$size $size PNG" ] || fail "icon $size: $got"
done

echo "- manual pages"
for page in gildmere gildmere-cli; do
    head=$(gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -m1 '^\.TH')
    [[ "$head" == ".TH \"$page\" \"1\""* ]] || fail "$page.1: $head"
done

echo "- installed programs, no display"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[ "$("${no_display[@]}" "$prefix/bin/gildmere" --version)" = "gildmere $version" ] || fail "gildmere --version"
[ "$("${no_display[@]}" "$prefix/bin/gildmere-cli" --version)" = "gildmere-cli $version" ] || fail "gildmere-cli --version"
echo "passed"
