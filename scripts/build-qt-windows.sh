#!/usr/bin/env bash
# Cross-builds Qt for 64-bit Windows from Debian's own qt6-base source, for the
# Windows program. Only what Pictavo needs: Core, Gui, Widgets, PrintSupport,
# the Windows platform plug-in and the JPEG, GIF and ICO image plug-ins. The
# installed Linux Qt of the same version serves as the host tools.
#
# The result goes into a cache folder outside the repository, named by the Qt
# version and a hash of this script; when that folder is complete the script
# does nothing. Prints the folder on its last line.
#   PICTAVO_QT_WINDOWS_CACHE  the parent folder (default /var/cache/pictavo)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)   # 6.4.2+dfsg-10
qt_upstream=${qt_version%%+*}
script_hash=$(sha256sum "$0" | cut -c1-12)
cache_root=${PICTAVO_QT_WINDOWS_CACHE:-/var/cache/pictavo}
prefix=$cache_root/qt-$qt_upstream-mingw64-$script_hash
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# The source package of the installed version, from the same Debian archive.
source_list=/etc/apt/sources.list.d/pictavo-source.sources
if ! apt-get source --print-uris -qq "qt6-base=$qt_version" >/dev/null 2>&1; then
  cat >"$source_list" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -qq
fi
work=$cache_root/work-$qt_upstream-$script_hash
mkdir -p "$work"
cd "$work"
if [ ! -f qt6-base_*.orig.tar.xz ]; then
  apt-get source -qq --download-only "qt6-base=$qt_version"
fi
source_dir=$work/qtbase-everywhere-src-$qt_upstream
if [ ! -d "$source_dir" ]; then
  tar -xf qt6-base_*.orig.tar.xz
fi

# Debian's source lacks src/3rdparty/wintab (its licence), so the tablet
# feature is off. OpenGL stays on: 6.4.2's Windows window code names the
# OpenGL context outside that feature's guard.
cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_FORCE_FIND_TOOLS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DBUILD_WITH_PCH=ON \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_opengl_desktop=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF -DFEATURE_sql_sqlite=OFF \
  -DFEATURE_png=ON -DFEATURE_jpeg=ON -DFEATURE_gif=ON -DFEATURE_ico=ON \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_sql_odbc=OFF -DFEATURE_printsupport=ON -DFEATURE_widgets=ON
cmake --build "$work/build" -j "$(nproc)"
cmake --install "$work/build"
touch "$prefix/.complete"
echo "$prefix"
