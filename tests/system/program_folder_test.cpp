// The program's folder, asked before any application object exists: the
// folder of the running test program (the build puts it in tests/).

#include "system/program_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

namespace pictavo {
namespace {

TEST(ProgramFolderTest, IsTheRunningProgramsFolderEvenBeforeTheApplicationExists) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    const QString folder = programFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
    EXPECT_FALSE(folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
    EXPECT_EQ(QDir(folder).canonicalPath(),
              QDir(QStringLiteral(PICTAVO_BUILD_DIR "/tests")).canonicalPath());
}

}  // namespace
}  // namespace pictavo
