// The program's folder, asked of the system rather than of the application
// object, so that it answers before one exists (as under ctest, where each
// test runs in a process of its own and none is made here): the folder of
// the running test program, which the build puts in tests/.

#include "system/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace pictavo {
namespace {

TEST(ProgramFolderTest, IsTheFolderOfTheRunningProgram) {
    const QString folder = programFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
    EXPECT_FALSE(folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
    EXPECT_EQ(QDir(folder).canonicalPath(),
              QDir(QStringLiteral(PICTAVO_BUILD_DIR "/tests")).canonicalPath());
}

}  // namespace
}  // namespace pictavo
