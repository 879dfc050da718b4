#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix and checks every installed file: the list is
# exactly what a desktop needs, the desktop entry and the metainfo pass their validators, the MIME
# type matches both save names in any case and has its own icon, the icons have their sizes and
# were rendered from their drawings (not scaled up pixel by pixel), the manual pages and the
# copyright file are there, and the installed programs answer --version without a display.
#
#   check_install.sh BUILD_DIR APP_ID MIME_TYPE VERSION
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
build=$1 id=$2 mime=$3 version=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
e2e_need_tools "desktop-file-utils appstream shared-mime-info imagemagick" \
    desktop-file-validate appstreamcli update-mime-database identify
e2e_temp_dir prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { e2e_die "FAILED: $*"; }

sizes=(16 24 32 48 64 128 256)
mime_icon=${mime//\//-}  # application/x-gildmere-save -> application-x-gildmere-save
expected=$(
    cat <<LIST
bin/gildmere
bin/gildmere-cli
share/applications/$id.desktop
share/doc/gildmere/copyright
share/icons/hicolor/scalable/apps/$id.svg
share/icons/hicolor/scalable/mimetypes/$mime_icon.svg
share/man/man1/gildmere-cli.1.gz
share/man/man1/gildmere.1.gz
share/metainfo/$id.metainfo.xml
share/mime/packages/$id.xml
LIST
    for size in "${sizes[@]}"; do
        echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        echo "share/icons/hicolor/${size}x${size}/mimetypes/$mime_icon.png"
    done
)
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$(LC_ALL=C sort <<<"$expected")" ] || fail "installed files differ:"$'\n'"$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual"))"

echo "- desktop entry"
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" | { grep -v ': hint: ' || true; } | { ! grep . ; } || fail "desktop-file-validate"
grep -qx 'Exec=gildmere %f' "$desktop" || fail "Exec"
# One main category: Game (RolePlaying is an additional one).
grep -qx 'Categories=Game;RolePlaying;' "$desktop" || fail "Categories"
grep -qx 'StartupWMClass=gildmere' "$desktop" || fail "StartupWMClass"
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
grep -qx "$mime:$mime_icon" "$prefix/share/mime/icons" || fail "the MIME type's icon"

echo "- icons"
for icon in "apps/$id" "mimetypes/$mime_icon"; do
    svg=$prefix/share/icons/hicolor/scalable/$icon.svg
    identify "$svg" >/dev/null 2>&1 || fail "$icon.svg is not a picture"
    for size in "${sizes[@]}"; do
        png=$prefix/share/icons/hicolor/${size}x${size}/$icon.png
        got=$(identify -format '%w %h %m' "$png")
        [ "$got" = "$size $size PNG" ] || fail "icon $icon $size: $got"
        # Rendered from the drawing at this size: its edges are smoothed, so a large icon has many
        # more colours than the sixteen of a small picture scaled up pixel by pixel.
        colours=$(identify -format '%k' "$png")
        [ "$size" -lt 64 ] || [ "$colours" -gt 64 ] || fail "icon $icon $size: $colours colours, not rendered for its size"
    done
done

echo "- licence"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$prefix/share/doc/gildmere/copyright" || fail "copyright: not machine-readable"
grep -qx 'License: Expat' "$prefix/share/doc/gildmere/copyright" || fail "copyright: licence"
grep -q '^MIT License$' "$source_dir/LICENSE" || fail "LICENSE at the top of the source tree"

echo "- manual pages"
for page in gildmere gildmere-cli; do
    head=$(gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -m1 '^\.TH')
    [[ "$head" == ".TH \"$page\" \"1\""* ]] || fail "$page.1: $head"
    gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q 'GILDMERE_BACKUP_DIR' ||
        fail "$page.1 does not name GILDMERE_BACKUP_DIR"
done

echo "- installed programs, no display"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
[ "$("${no_display[@]}" "$prefix/bin/gildmere" --version)" = "gildmere $version" ] || fail "gildmere --version"
[ "$("${no_display[@]}" "$prefix/bin/gildmere-cli" --version)" = "gildmere-cli $version" ] || fail "gildmere-cli --version"
echo "passed"
