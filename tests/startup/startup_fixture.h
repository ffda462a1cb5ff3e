#pragma once
// A start-up in a temporary HOME: the ports faked, the program's folder and
// a folder of pictures in the temporary HOME, and the main window made (its
// load run) the first time the start-up reaches for it.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>

#include "core/forms/twips.h"
#include "mainwindow/form1.h"
#include "startup/main_window_link.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "system/globals.h"
#include "system/program_end.h"

// Readable failures: QString shown as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace pictavo::test {

class StartUpTest : public ::testing::Test {
protected:
    StartUpTest() {
        ensureGuiApp();
        setLogicalDpiOverride(96);
        QDir().mkpath(programFolder);
        QDir().mkpath(pictures);
        fakes.drives.list = {{"/", "File System", "", "ext4"}};
        BrowserPath.clear();
        StartedFromSuite = false;
        OpenedByArgument = false;
        CurrentFile.clear();
        WinDir = home.file(".local/share");
        previousEnd = SetProgramEndAction([this] { ++programEnds; });
    }
    ~StartUpTest() override {
        SetProgramEndAction(previousEnd);
        form.reset();
        setLogicalDpiOverride(0);
        OpenedByArgument = false;
        StartedFromSuite = false;
    }

    // What the start-up gets to reach the main window.
    MainWindowAccess mainWindow() {
        return [this] {
            if (!form) {
                ++mainWindowsMade;
                form = std::make_unique<Form1>();
                form->load();
            }
            return ControlsOf(*form);
        };
    }

    // A small picture; the loader knows pictures by their content.
    QString addPicture(const QString& path, QColor color = Qt::red) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
        return path;
    }

    TempHome home;
    FakePorts fakes;
    QString programFolder = home.file(QStringLiteral("Pictavo Program"));
    QString pictures = home.file(QStringLiteral("Pictures"));
    std::unique_ptr<Form1> form;
    int mainWindowsMade = 0;
    int programEnds = 0;
    std::function<void()> previousEnd;
};

}  // namespace pictavo::test
