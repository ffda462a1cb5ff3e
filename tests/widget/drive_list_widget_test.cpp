// The drive list widget follows the mounts: opening it reads the drives again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <memory>

#include "core/forms/list_controls.h"
#include "core/forms/ui/control_widgets.h"
#include "support/fakes.h"
#include "support/qt_app.h"

namespace pictavo {
namespace {

// The list is read at reload and again when the popup opens; a drive appended to the fakes in
// between appears only once the popup is shown.
TEST(DriveListWidget, OpeningTheListOffersADriveMountedSinceTheStart) {
    test::ensureWidgetApp();
    test::FakePorts fakes;
    fakes.drives.list = {{"/", "File System", "", ""}, {"/home", "home", "", ""}};
    QWidget window;
    DriveListBox model(&window, "Drive1", {0, 0, 1815, 315});
    model.reload();
    model.setDrive("/home", false);
    // Builds the widget of this one model into the window and returns it; it must be a combo box.
    auto* combo = qobject_cast<QComboBox*>(createControlWidget(&model, &window));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);

    fakes.drives.list.append({"/media/alice/CARD", "EOS_DIGITAL", "/dev/mmcblk0p1", "exfat"});
    EXPECT_EQ(combo->count(), 2) << "read only when opened";
    combo->showPopup();
    ASSERT_EQ(combo->count(), 3);
    // An item shows the mount path, two spaces, then the drive's label in brackets.
    EXPECT_EQ(combo->itemText(2), "/media/alice/CARD  [EOS_DIGITAL]");
    EXPECT_EQ(combo->currentText(), "/home  [home]") << "the shown drive stays";
    combo->hidePopup();

    // Picking the new drive reaches the model.
    combo->setCurrentIndex(2);
    // Emitted by hand because setCurrentIndex alone does not emit activated, which Qt raises only
    // for a user's choice.
    emit combo->activated(2);
    EXPECT_EQ(model.drive(), "/media/alice/CARD");
}

}  // namespace
}  // namespace pictavo
