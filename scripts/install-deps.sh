#!/usr/bin/env bash
# Installs the Debian packages Pictavo needs to build, run and test, and only
# those that are missing, so a second run is quick.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config ccache qt6-base-dev libgl-dev libgtest-dev
  # the HEIF/AVIF and camera RAW readers
  libheif-dev libraw-dev
  # the checked builds: sanitizers and fuzz targets (scripts/sanitizers.sh, scripts/fuzz.sh)
  clang libclang-rt-14-dev
  # run: picture plug-ins (TIFF, WebP, TGA), fonts that fit the layout, xdg-open for the help page
  # in a browser that its desktop entry wraps (a Flatpak browser)
  qt6-image-formats-plugins fonts-liberation xdg-utils
  # tests: X server, accessibility bus, screen-reader interface, WMF reference renderer (and the
  # fonts it cannot start without)
  xvfb xauth dbus dbus-x11 at-spi2-core python3 python3-pyatspi libwmf-bin gsfonts
  # tests: a real print queue that writes PDF files, and the tools that measure printed pages
  cups printer-driver-cups-pdf poppler-utils
  # tests and benchmarks: HEIC, AVIF and WebP encoders for the fixtures, the reference decoders, the
  # JPEG encoder whose files the chunked scan decode is checked on
  libheif-examples libavif-bin webp libraw-bin libjpeg-turbo-progs
  # tests: the disks users move photos to, as FUSE mounts of images made by their own tools (NTFS,
  # exFAT), and rsync for the picture move's benchmark
  fuse3 ntfs-3g exfat-fuse exfatprogs rsync
  # the package test: the package tools (the library scan needs file), the desktop-entry check and
  # the package check
  dpkg-dev file desktop-file-utils lintian
  # the Windows side: the MinGW-w64 cross compiler (POSIX threads, for GoogleTest), GoogleTest's
  # sources to build for that target, and Wine to run the cross-built tests
  g++-mingw-w64-x86-64-posix googletest wine wine64
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

