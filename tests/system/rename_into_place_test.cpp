// Renaming without replacing, by each way a file system may allow: every
// way renames onto a free name and refuses a taken one, whatever takes it.

#include "system/rename_into_place.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/move_scene.h"
#include "support/rename_targets.h"

namespace pictavo {
namespace {

// Each no-replace way is tried against every target kind in kRenameTargets. Passing false tells
// renameIntoPlace not to replace a name that is already taken.
TEST(RenameIntoPlace, EachWayRenamesOntoAFreeNameAndRefusesATakenOne) {
    test::TempHome home;
    const struct {
        const char* name;
        NoReplaceWay way;
    } ways[] = {{"atomic", NoReplaceWay::Atomic},
                {"link and unlink", NoReplaceWay::Link},
                {"look first", NoReplaceWay::LookFirst}};
    for (const auto& w : ways)
        for (const test::RenameTarget target : test::kRenameTargets)
            EXPECT_TRUE(test::renamedOrRefusedIntact(home.file("folder"), target,
                                                     [&](const QString& from, const QString& to) {
                                                         return renameIntoPlace(from, to, false,
                                                                                w.way);
                                                     }))
                << w.name << ", " << test::nameOf(target);
}

// With replace set to true, the rename succeeds onto an existing file. The target then holds the
// source's bytes and the source name is gone. An empty error code, tested as false, means success.
TEST(RenameIntoPlace, ReplacingTakesTheNameOfAFile) {
    test::TempHome home;
    const QString from = test::writeFile(home.file("photo.jpg"), "new");
    const QString to = test::writeFile(home.file("Beach.jpg"), "old");
    EXPECT_FALSE(renameIntoPlace(from, to, true));
    EXPECT_EQ(test::fileBytes(to), "new");
    EXPECT_FALSE(QFile::exists(from));
}

// With every way, a missing source gives no_such_file_or_directory and nothing appears at the
// target name.
TEST(RenameIntoPlace, AMissingSourceIsAnErrorInEveryWay) {
    test::TempHome home;
    for (const NoReplaceWay way :
         {NoReplaceWay::Atomic, NoReplaceWay::Link, NoReplaceWay::LookFirst}) {
        const std::error_code error =
            renameIntoPlace(home.file("gone.jpg"), home.file("Beach.jpg"), false, way);
        EXPECT_EQ(error, std::errc::no_such_file_or_directory) << int(way);
        EXPECT_FALSE(QFile::exists(home.file("Beach.jpg")));
    }
}

}  // namespace
}  // namespace pictavo
