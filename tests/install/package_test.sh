#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it installs: the program with its
# resources beside it, the link that starts it, a valid desktop entry that offers Pictavo for the
# built-in file types, and the icon.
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
for f in pictavo WingDing.ttf pictavo.png Viewer.htm splash.jpg; do
  [ -f "$private/$f" ] || fail "missing $f beside the program"
done
[ -L "$root/usr/bin/pictavo" ] || fail "/usr/bin/pictavo is not a link"
[ "$(readlink -f "$root/usr/bin/pictavo")" = "$private/pictavo" ] || fail "/usr/bin/pictavo points elsewhere"

desktop=$root/usr/share/applications/pictavo.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry is not valid"
grep -q '^Exec=pictavo %f$' "$desktop" || fail "desktop entry does not pass the file"
for type in image/bmp image/gif image/wmf image/jpeg image/vnd.microsoft.icon text/plain; do
  grep -q "^MimeType=.*$type;" "$desktop" || fail "desktop entry does not offer $type"
done
[ -f "$root/usr/share/icons/hicolor/64x64/apps/pictavo.png" ] || fail "no icon"
grep -q "^License: GPL-2+" "$root/usr/share/doc/pictavo/copyright" || fail "no licence notice for the start-up picture"

depends=$(dpkg-deb -f "$deb" Depends)
for pkg in libqt6widgets6 qt6-qpa-plugins; do
  grep -q "$pkg" <<<"$depends" || fail "package does not depend on $pkg: $depends"
done
echo "package ok: $(basename "$deb")"
