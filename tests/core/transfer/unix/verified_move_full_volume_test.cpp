// Moving pictures onto a volume that runs out of space, for real: a small
// tmpfs mounted in a private mount namespace.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "core/transfer/verified_move.h"
#include "support/fakes.h"
#include "support/move_scene.h"

namespace pictavo {
namespace {

// Files here are sized in MiB so they can be traced against the 4 MiB volume.
constexpr qint64 kMiB = 1 << 20;

// A tmpfs of `bytes` mounted over `folder`. The mount lives in a private
// mount namespace of the calling thread, so nothing outside the test sees it.
class SmallVolume {
public:
    // The folder is created first because a mount needs an existing mount point. On any failure
    // whyNot_ is set and mounted_ stays false, so the test skips instead of failing.
    SmallVolume(const QString& folder, qint64 bytes) : folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        if (!enterPrivateMountNamespace()) return;
        // The tmpfs size option is in bytes: 4 * kMiB gives "size=4194304".
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("pictavo-test", folder_.constData(), "tmpfs", 0, options.constData()) != 0) {
            whyNot_ = failure("mount");
            return;
        }
        mounted_ = true;
    }
    // MNT_DETACH unmounts lazily, so the volume goes even if something still holds a file on it.
    // Nothing is unmounted unless the mount succeeded.
    ~SmallVolume() {
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    // Copying is deleted so that two objects can never unmount the same mount.
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }

private:
    // Reads errno, so it must be called straight after the failing call, before anything else can
    // change errno.
    static std::string failure(const char* step) {
        return std::string(step) + ": " + std::strerror(errno);
    }
    // unshare moves only the calling thread into a new mount namespace. The thread_local flag lets
    // a second volume on the same thread reuse that namespace instead of unsharing again.
    bool enterPrivateMountNamespace() {
        thread_local bool entered = false;
        if (entered) return true;
        if (::unshare(CLONE_NEWNS) != 0) {
            whyNot_ = failure("unshare");
            return false;
        }
        // Making every mount below "/" private stops the tmpfs mount from propagating back into
        // the namespace the rest of the system uses.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            whyNot_ = failure("making the mounts private");
            return false;
        }
        entered = true;
        return true;
    }

    QByteArray folder_;
    bool mounted_ = false;
    std::string whyNot_;
};

// On a 4 MiB volume the 1 MiB picture fits. The 3.5 MiB one then needs more than the 3 MiB left,
// so it fails with no space. The 2 MiB one fits again only if that failed copy's space was given
// back: 1 + 2 = 3 MiB.
TEST(PictureMoveFullVolume, NoSpaceLeftFailsThatFileOnlyAndLeavesNoPartOfIt) {
    test::TempHome home;
    test::MoveScene scene(home.file("card/DCIM"), home.file("Pictures"));
    const QString fits = scene.addPhoto("IMG_0001.JPG", 1 * kMiB);
    const QString tooLarge = scene.addPhoto("IMG_0002.JPG", 3 * kMiB + kMiB / 2);
    const QString fitsAgain = scene.addPhoto("IMG_0003.JPG", 2 * kMiB);
    SmallVolume volume(home.file("Pictures"), 4 * kMiB);
    // Without the right to unshare or mount, for example as an ordinary user, the test is skipped.
    if (!volume.mounted()) GTEST_SKIP() << "no small volume: " << volume.whyNot();

    const std::unique_ptr<FileIo> files = makeSystemFileIo();
    VerifiedMove move(*files, {fits, tooLarge, fitsAgain});
    const std::error_code noSpace = std::make_error_code(std::errc::no_space_on_device);
    const struct {
        QString source;
        CopyOutcome outcome;
        std::error_code error;
        DeleteOutcome deletion;
    } cases[] = {
        {fits, CopyOutcome::Copied, {}, DeleteOutcome::Deleted},
        {tooLarge, CopyOutcome::Failed, noSpace, DeleteOutcome::Kept},
        // The failed copy's space is free again.
        {fitsAgain, CopyOutcome::Copied, {}, DeleteOutcome::Deleted},
    };
    // The cases must run in this order, because the third copy depends on the space freed after
    // the second.
    for (const auto& c : cases) {
        const QString name = QFileInfo(c.source).fileName();
        const CopyResult result = move.copy(c.source, scene.destination(name), false);
        EXPECT_EQ(result.outcome, c.outcome) << name.toStdString();
        EXPECT_EQ(result.error, c.error) << name.toStdString();
        EXPECT_TRUE(scene.nothingPartial()) << name.toStdString();
    }
    // Deletion runs only after every copy. Only sources whose copies succeeded are deleted, and
    // the one too large is kept.
    for (const auto& c : cases)
        EXPECT_EQ(move.deleteSource(c.source).outcome, c.deletion) << c.source.toStdString();
    EXPECT_TRUE(QFileInfo::exists(tooLarge));
    EXPECT_TRUE(scene.nothingLost());
}

}  // namespace
}  // namespace pictavo
