# What makes a build quick: a compiler cache where one is installed, and the
# headers nearly every translation unit parses (Qt's, the standard library's,
# GoogleTest's) precompiled once per target.

# The cache makes a build of unchanged files after a pull or in a fresh build
# folder instant. Precompiled headers need the sloppiness below to be cached.
# Paths are hashed relative to the source folder, so a second clone or work tree
# of the project reuses what the first one compiled.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1
      ${CCACHE_PROGRAM})
endif()

set(PICTAVO_PCH_LOGIC
    <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList> <QObject> <QSize> <QString>
    <QStringList> <algorithm> <functional> <memory> <optional> <string> <vector>)
set(PICTAVO_PCH_WIDGETS ${PICTAVO_PCH_LOGIC} <QApplication> <QPainter> <QWidget>)
set(PICTAVO_PCH_TESTS <gtest/gtest.h> <QTemporaryDir> ${PICTAVO_PCH_LOGIC})
set(PICTAVO_PCH_WIDGET_TESTS <gtest/gtest.h> <QTemporaryDir> ${PICTAVO_PCH_WIDGETS})
