#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it installs: the program with its
# module and resources beside it, the link that starts it, a valid desktop entry that offers Pictavo
# for the built-in file types and the phone, web and camera formats the picture viewer shows, the
# icon at every size and scalable, the changelog and the licence; what it depends on and recommends;
# and that lintian finds no error and no warning in it.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$build_dir"
cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/pictavo_*.deb)
dpkg-deb -x "$deb" "$work/root"
root=$work/root
fail() { echo "FAIL: $*"; exit 1; }

private=$(dirname "$(find "$root/usr/lib" -name pictavo -type f -perm -u+x | head -n1)")
[ -n "$private" ] && [ "$private" != . ] || fail "no program in /usr/lib"
for f in pictavo libpictavo_camera_formats.so WingDing.ttf pictavo.png Viewer.htm splash.jpg; do
  [ -f "$private/$f" ] || fail "missing $f beside the program"
done
[ -L "$root/usr/bin/pictavo" ] || fail "/usr/bin/pictavo is not a link"
[ "$(readlink -f "$root/usr/bin/pictavo")" = "$private/pictavo" ] || fail "/usr/bin/pictavo points elsewhere"

desktop=$root/usr/share/applications/pictavo.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry is not valid"
grep -q '^Exec=pictavo %f$' "$desktop" || fail "desktop entry does not pass the file"
for type in image/bmp image/gif image/wmf image/jpeg image/vnd.microsoft.icon text/plain \
            image/png image/tiff image/webp image/heif image/avif image/x-adobe-dng; do
  grep -q "^MimeType=.*$type;" "$desktop" || fail "desktop entry does not offer $type"
done
for size in 16 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/pictavo.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  file "$icon" | grep -q "$size x $size" || fail "the ${size}x${size} icon is $(file -b "$icon")"
done
grep -q "<svg" "$root/usr/share/icons/hicolor/scalable/apps/pictavo.svg" || fail "no scalable icon"

doc=$root/usr/share/doc/pictavo
[ -f "$doc/changelog.gz" ] || fail "no changelog"
zcat "$doc/changelog.gz" | head -n1 | grep -q "^pictavo ($(dpkg-deb -f "$deb" Version))" ||
  fail "the changelog does not name this version"
# The project's licence for all files, and the start-up picture's own.
[ "$(grep -c "^License: GPL-2+$" "$doc/copyright")" -ge 2 ] || fail "no licence for the program's files"
grep -q "see the project" "$doc/copyright" && fail "the copyright file names no licence"

depends=$(dpkg-deb -f "$deb" Depends)
# The HEIF and RAW libraries, which only the module links; xdg-open, which Help starts a wrapped
# browser through.
for pkg in libqt6widgets6 qt6-qpa-plugins libheif1 libraw20 xdg-utils; do
  grep -q "$pkg" <<<"$depends" || fail "package does not depend on $pkg: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for pkg in qt6-wayland www-browser; do
  grep -q "$pkg" <<<"$recommends" || fail "package does not recommend $pkg: $recommends"
done
dpkg-deb -f "$deb" Description | awk 'length > 80 { bad = 1 } END { exit bad }' ||
  fail "a line of the description is longer than 80 characters"

# Every error and every warning a user would see. The arrow font's file name is also that of another
# package's font (a name the program looks for), which lintian tells as a warning of its own kind.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh installs it)"
lintian --fail-on none --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian.log" | grep -v 'duplicate-font-file' >"$work/lintian.bad"; then
  cat "$work/lintian.bad"
  fail "lintian reports errors or warnings"
fi
echo "package ok: $(basename "$deb")"
