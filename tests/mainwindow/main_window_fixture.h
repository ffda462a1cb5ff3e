#pragma once
// A main window over a folder of real files in a temporary HOME, with the
// ports faked, the picture viewer active and the screen fixed at 800 x 600
// pixels at 96 DPI (12000 x 9000 twips). The fakes put every process-wide
// value back at the end.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>

#include "core/forms/screen.h"
#include "core/forms/twips.h"
#include "mainwindow/file_commands.h"
#include "mainwindow/form1.h"
#include "mainwindow/form3.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "system/globals.h"

// Readable failures: QString shown as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace pictavo::test {

class FolderWindowTest : public ::testing::Test {
protected:
    static constexpr QSize kScreen{800, 600};

    FolderWindowTest() {
        ensureGuiApp();
        setLogicalDpiOverride(96);
        setScreenSizeOverride(kScreen);
        QDir().mkpath(folder);
    }

    // The loader knows pictures by their content, so any name may hold a PNG.
    QString addPicture(const QString& name, QSize size = {64, 48}, QColor color = Qt::red) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = folder + '/' + name;
        EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
        return path;
    }

    // Opens the folder in the picture viewer, listing every file.
    Form1& open() {
        form = std::make_unique<Form1>();
        form->Combo1->setText(QStringLiteral("*.*"));
        form->Dir1->setPath(folder);
        form->Option2->setValue(true);
        return *form;
    }
    // The user's click on an entry: the file display shows it.
    void show(int index) { form->File1->userClick(index); }
    // Selects an entry without showing it.
    void selectOnly(int index) {
        QSignalBlocker quiet(form->File1);
        form->File1->setListIndex(index);
    }

    QString trashed(const QString& name) const {
        return home.file(QStringLiteral(".local/share/Trash/files/") + name);
    }

    TempHome home;
    FakePorts fakes;
    QString folder = home.file(QStringLiteral("pictures"));
    std::unique_ptr<Form1> form;
};

}  // namespace pictavo::test
