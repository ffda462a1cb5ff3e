// Moving pictures onto the FUSE disks users really have: an NTFS disk
// through ntfs-3g and an exFAT disk through exfat-fuse, each an image made by
// the file system's own tools and mounted for the test.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/transfer/temporary_copy.h"
#include "core/transfer/verified_move.h"
#include "support/fakes.h"
#include "support/fuse_volume.h"
#include "support/move_scene.h"

namespace pictavo {
namespace {

constexpr qint64 kMiB = 1 << 20;

class PictureMoveOnFuse : public ::testing::TestWithParam<test::FuseKind> {
protected:
    test::TempHome home;
};

TEST_P(PictureMoveOnFuse, MovesVerifiedCopiesAndDeletesTheirSources) {
    test::FuseVolume volume(GetParam(), home.file("disk"));
    if (!volume.mounted()) GTEST_SKIP() << volume.whyNot().toStdString();
    test::MoveScene scene(home.file("card/DCIM"), volume.file("Pictures"));
    const QStringList sources{scene.addPhoto("IMG_0001.JPG", 3 * kMiB + 5),
                              scene.addPhoto("IMG_0002.JPG", 4000),
                              scene.addPhoto("IMG_0003.JPG", 0)};
    // A leftover of a move cut short on that disk.
    test::writeFile(volume.file("Pictures/.IMG_0001.JPG.1x2y3z.part"), "half a copy");

    const std::unique_ptr<FileIo> files = makeSystemFileIo();
    removeLeftoverCopies(*files, volume.file("Pictures"));
    VerifiedMove move(*files, sources);
    for (const QString& source : sources) {
        const QString name = QFileInfo(source).fileName();
        const CopyResult result = move.copy(source, scene.destination(name), false);
        EXPECT_EQ(result.outcome, CopyOutcome::Copied)
            << name.toStdString() << ": " << result.error.message();
    }
    // Onto a name taken meanwhile the copy is refused, not written over.
    const QString taken = scene.addExisting("IMG_0004.JPG", "the user's own picture");
    const QString fourth = scene.addPhoto("IMG_0004.JPG", 1000);
    EXPECT_EQ(move.copy(fourth, taken, false).outcome, CopyOutcome::Failed);
    EXPECT_TRUE(scene.nothingPartial());

    for (const QString& source : sources)
        EXPECT_EQ(move.deleteSource(source).outcome, DeleteOutcome::Deleted)
            << source.toStdString();
    EXPECT_EQ(move.deleteSource(fourth).outcome, DeleteOutcome::Kept);
    EXPECT_TRUE(scene.nothingLost());
}

INSTANTIATE_TEST_SUITE_P(Volumes, PictureMoveOnFuse,
                         ::testing::Values(test::FuseKind::Ntfs, test::FuseKind::Exfat),
                         test::kindName);

}  // namespace
}  // namespace pictavo
