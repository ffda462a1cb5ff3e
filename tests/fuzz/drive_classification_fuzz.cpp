// The drive classification: a mount table and a device tree, both from the
// input, built into a scratch folder; every mounted volume is classified.
//   input: mountinfo lines, a NUL, then a device tree in the tests' tree text

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

#include "fuzz_support.h"
#include "support/folder_tree.h"
#include "system/unix/mount_drive_table_unix.h"
#include "system/unix/mountinfo_unix.h"

namespace {
// Enough for a few devices; a larger tree only slows the runs down.
constexpr qsizetype kMaxTreeBytes = 1024;
constexpr int kMaxVolumes = 16;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo;
    const fuzz::Split split = fuzz::splitAtNul(fuzz::bytesOf(data, size));
    if (split.tail.size() > kMaxTreeBytes) return 0;

    QTemporaryDir dir;
    if (!dir.isValid()) abort();
    const QString proc = dir.filePath("proc");
    const QString sys = dir.filePath("sys");
    if (!QDir().mkpath(proc + "/self") || !QDir().mkpath(sys)) abort();
    fuzz::writeFileAt(proc + "/self/mountinfo", split.head);
    if (!test::buildFolderTree(split.tail, sys).isEmpty()) return 0;

    // Each volume as if it answered: asking it is the drive table's
    // business, on a thread of its own, and not what is fuzzed here.
    MountDriveTable table(proc, sys, dir.filePath("dev"));
    table.drives();
    const QList<MountEntry> mounts = parseMountInfo(split.head);
    for (qsizetype i = 0; i < std::min<qsizetype>(mounts.size(), kMaxVolumes); ++i)
        table.volumeType(mounts[i]);
    return 0;
}
