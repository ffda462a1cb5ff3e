#pragma once
// A real file system of the kind users move their photos to, made in an
// image file by the file system's own tools and mounted through FUSE by its
// own driver for one test, then unmounted again.

#include <gtest/gtest.h>

#include <QString>
#include <string>

namespace pictavo::test {

enum class FuseKind {
    Ntfs,   // made by mkntfs, mounted by ntfs-3g
    Exfat,  // made by mkfs.exfat, mounted by mount.exfat-fuse over a loop device
};

// The name of a test run on each kind (INSTANTIATE_TEST_SUITE_P's last argument).
inline std::string kindName(const ::testing::TestParamInfo<FuseKind>& info) {
    return info.param == FuseKind::Ntfs ? "Ntfs" : "Exfat";
}

class FuseVolume {
public:
    // Makes the image and its mount point inside `workFolder`.
    FuseVolume(FuseKind kind, const QString& workFolder);
    ~FuseVolume();
    FuseVolume(const FuseVolume&) = delete;
    FuseVolume& operator=(const FuseVolume&) = delete;

    bool mounted() const { return mounted_; }
    // Why the volume could not be mounted (a missing tool, no /dev/fuse).
    const QString& whyNot() const { return whyNot_; }
    // The mount point, without a trailing separator.
    const QString& path() const { return mountPoint_; }
    QString file(const QString& relative) const { return mountPoint_ + '/' + relative; }

private:
    bool mount(FuseKind kind, const QString& image);
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    bool waitForMount(bool wanted);

    QString mountPoint_;
    QString loopDevice_;
    bool mounted_ = false;
    QString whyNot_;
};

}  // namespace pictavo::test
