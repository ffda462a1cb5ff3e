// A stored path keeps bytes that are not UTF-8, in the real settings file.

#include <gtest/gtest.h>

#include <QFile>

#include "core/settings/settings.h"
#include "support/fakes.h"
#include "system/native_name.h"
#include "system/ports.h"
#include "system/user_settings_store.h"

namespace pictavo::test {
namespace {

class PathSettingsTest : public ::testing::Test {
protected:
    // Takes the ports currently installed and replaces only their settings with the file-backed
    // user store, so WriteSetting and ReadSetting go through a real settings file under the
    // temporary home.
    PathSettingsTest() {
        Ports real = ports();
        real.settings = store.get();
        installPorts(real);
    }
    QByteArray fileText() const {
        QFile file(home.file(".config/Pictavo/Pictavo.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempHome home;
    FakePorts fakes;
    std::unique_ptr<SettingsStore> store = makeUserSettingsStore();
};

TEST_F(PathSettingsTest, APathWithForeignBytesIsStoredAsAnAddress) {
    // The lone byte E9 is not valid UTF-8, so the path is stored as a file address instead: the E9
    // stays percent-escaped, the space becomes %20 and the % becomes %25, and reading it back must
    // give the same path.
    const QString path = nameFromBytes("/media/card/Caf\xE9 100%/");
    WriteSetting(setting::LastPath, path);
    EXPECT_TRUE(fileText().contains("LastPath=file:///media/card/Caf%E9%20100%25/\n"))
        << fileText().toStdString();
    EXPECT_EQ(ReadSetting(setting::LastPath), path);
}

TEST_F(PathSettingsTest, AUtf8PathIsStoredAsItIs) {
    // Both paths are valid UTF-8, one even shaped like a file address with an escape; each must
    // appear verbatim in the file and read back unchanged.
    for (const QString& path :
         {QString::fromUtf8("/media/card/Café 100%/"), QStringLiteral("file:///not/a/path%41")}) {
        WriteSetting(setting::Moveto, path);
        EXPECT_TRUE(fileText().contains(("Moveto=" + path + '\n').toUtf8()))
            << fileText().toStdString();
        EXPECT_EQ(ReadSetting(setting::Moveto), path);
    }
}

}  // namespace
}  // namespace pictavo::test
