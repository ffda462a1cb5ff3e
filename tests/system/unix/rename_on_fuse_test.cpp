// Renaming on the FUSE file systems users move their photos to: an NTFS disk
// through ntfs-3g (no atomic no-replace rename) and an exFAT disk through
// exfat-fuse (no hard links either). Both the helper and the Rename
// command's safe rename work there as on ext4.

#include <gtest/gtest.h>

#include <QFile>

#include "mainwindow/safe_rename.h"
#include "support/fakes.h"
#include "support/fuse_volume.h"
#include "support/move_scene.h"
#include "support/rename_targets.h"
#include "system/rename_into_place.h"

namespace pictavo {
namespace {

// Each test gets its own TempHome, and the test hands that home's path to the FuseVolume it
// mounts. The suite is parameterised by FuseKind, so every test runs once per kind.
class RenameOnFuse : public ::testing::TestWithParam<test::FuseKind> {
protected:
    test::TempHome home;
};

TEST_P(RenameOnFuse, RenamesOntoAFreeNameAndRefusesATakenOne) {
    test::FuseVolume volume(GetParam(), home.path());
    // A machine that cannot mount this kind of volume skips the test instead of failing it, and
    // reports the reason from whyNot.
    if (!volume.mounted()) GTEST_SKIP() << volume.whyNot().toStdString();
    const QString folder = volume.file("DCIM");
    // A target that canMake cannot create here is reported on stdout and passed over. The
    // remaining targets are still checked, and each failure names its target.
    for (const test::RenameTarget target : test::kRenameTargets) {
        QString whyNot;
        if (!test::canMake(folder, target, whyNot)) {
            std::cout << test::nameOf(target) << " skipped: " << whyNot.toStdString() << '\n';
            continue;
        }
        EXPECT_TRUE(test::renamedOrRefusedIntact(folder, target,
                                                 [](const QString& from, const QString& to) {
                                                     // Passing false calls the helper without leave to
                                                     // replace, which matches the test's expectation that
                                                     // a taken name is refused.
                                                     return renameIntoPlace(from, to, false);
                                                 }))
            << test::nameOf(target);
    }
}

TEST_P(RenameOnFuse, TheRenameCommandRenamesAndReplacesOnlyWhenAsked) {
    test::FuseVolume volume(GetParam(), home.path());
    if (!volume.mounted()) GTEST_SKIP() << volume.whyNot().toStdString();
    const std::unique_ptr<FileIo> files = makeSystemFileIo();
    // The qualified pictavo:: call is required because this lambda's own name shadows the
    // function. The lambda keeps only the outcome of the result.
    const auto renameSafely = [&](const QString& from, const QString& to, bool replace) {
        return pictavo::renameSafely(*files, from, to, replace).outcome;
    };
    const QString photo = test::writeFile(volume.file("photo.jpg"), "the photo");
    const QString beach = volume.file("Beach.jpg");
    EXPECT_EQ(renameSafely(photo, beach, false), RenameOutcome::Done);
    EXPECT_EQ(test::fileBytes(beach), "the photo");
    EXPECT_FALSE(QFile::exists(photo));

    const QString other = test::writeFile(volume.file("other.jpg"), "another picture");
    // The order of steps matters. Beach.jpg is already taken by the first rename, so refusing
    // without replace must leave "the photo" intact, and only the next call with replace may
    // overwrite it.
    EXPECT_EQ(renameSafely(other, beach, false), RenameOutcome::NotMoved);
    EXPECT_EQ(test::fileBytes(beach), "the photo");
    EXPECT_EQ(renameSafely(other, beach, true), RenameOutcome::Done);
    EXPECT_EQ(test::fileBytes(beach), "another picture");
}

// The third argument, kindName, gives each instantiation a readable suffix per file system.
INSTANTIATE_TEST_SUITE_P(Volumes, RenameOnFuse,
                         ::testing::Values(test::FuseKind::Ntfs, test::FuseKind::Exfat),
                         test::kindName);

}  // namespace
}  // namespace pictavo
