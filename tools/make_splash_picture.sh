#!/usr/bin/env bash
# Makes the start-up picture, resources/splash.jpg: a landscape photograph of
# 500 x 221 pixels. The photograph is "Dune" by Marco Cogoni (2007), from
# Debian's mate-backgrounds package, licensed GPL-2+ (see the README). The
# script takes the package from Debian, unpacks it into a temporary folder
# without installing it, crops the middle band of the photograph to the
# picture's shape and scales it down. Needs apt-get, dpkg and ImageMagick.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/resources/splash.jpg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # apt-get downloads as its own unprivileged user
(cd "$work" && apt-get download mate-backgrounds >/dev/null)
dpkg -x "$work"/mate-backgrounds_*.deb "$work/unpacked"
photo="$work/unpacked/usr/share/backgrounds/mate/nature/Dune.jpg"
# 1680 x 1050 pixels; a band of 1680 x 743 keeps the shape of 500 x 221.
convert "$photo" -crop 1680x743+0+140 +repage -resize 500x221! -strip -quality 88 \
  -sampling-factor 4:2:0 "$out"
echo "wrote $out"
