/*
 * Runs one row of a rename-without-replace test: it empties the folder, makes photo.jpg and a
 * Beach.jpg of the requested kind, and judges the rename call it is given. make creates each kind
 * of target, and targetIntact checks the same kind afterwards. The fixed contents kPhoto and
 * kOther tell the two files apart. canMake checks in advance whether the file system can hold that
 * kind, so a test can skip instead of failing.
 */
#include "support/rename_targets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/fakes.h"
#include "support/move_scene.h"

namespace pictavo::test {

namespace {

const QByteArray kPhoto = "the photo";
const QByteArray kOther = "another picture";

// Every kind of target uses the same name, Beach.jpg, in the folder.
QString targetIn(const QString& folder) { return QDir(folder).filePath("Beach.jpg"); }

bool make(const QString& folder, RenameTarget target) {
    const QString to = targetIn(folder);
    switch (target) {
        case RenameTarget::Absent:
            return true;
        case RenameTarget::File:
            // The file only counts as made when writeFile returns a path and the file then exists.
            return !writeFile(to, kOther).isEmpty() && QFile::exists(to);
        case RenameTarget::DanglingLink:
            // The link points to nowhere.jpg, which is never created, so the link dangles.
            return QFile::link(QDir(folder).filePath("nowhere.jpg"), to);
        case RenameTarget::Folder:
            return QDir().mkdir(to);
    }
    // Reached only for a value outside the enum.
    return false;
}

// The target as it was made, still there.
bool targetIntact(const QString& folder, RenameTarget target) {
    const QFileInfo to(targetIn(folder));
    switch (target) {
        case RenameTarget::Absent:
            // A dangling link reports exists() as false, so isSymLink is also checked to confirm
            // the name is truly free.
            return !to.exists() && !to.isSymLink();
        case RenameTarget::File:
            return fileBytes(to.filePath()) == kOther;
        case RenameTarget::DanglingLink:
            // A link that still reports exists() as false still points to nothing.
            return to.isSymLink() && !to.exists();
        case RenameTarget::Folder:
            return to.isDir() && !to.isSymLink();
    }
    return false;
}

}  // namespace

const char* nameOf(RenameTarget target) {
    switch (target) {
        case RenameTarget::Absent:
            return "target absent";
        case RenameTarget::File:
            return "target a file";
        case RenameTarget::DanglingLink:
            return "target a link to nothing";
        case RenameTarget::Folder:
            return "target a folder";
    }
    return "?";
}

bool canMake(const QString& folder, RenameTarget target, QString& whyNot) {
    // The folder is wiped first so that a target left by an earlier row cannot make this one pass.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (make(folder, target)) return true;
    whyNot = QStringLiteral("this file system cannot hold a ") + nameOf(target);
    return false;
}

::testing::AssertionResult renamedOrRefusedIntact(const QString& folder, RenameTarget target,
                                                  const RenameCall& rename) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString from = writeFile(QDir(folder).filePath("photo.jpg"), kPhoto);
    if (!make(folder, target)) return ::testing::AssertionFailure() << "cannot make the target";
    const std::error_code error = rename(from, targetIn(folder));
    if (target == RenameTarget::Absent) {
        if (error) return ::testing::AssertionFailure() << "not renamed: " << error.message();
        if (QFileInfo::exists(from)) return ::testing::AssertionFailure() << "photo.jpg remains";
        if (fileBytes(targetIn(folder)) != kPhoto)
            return ::testing::AssertionFailure() << "Beach.jpg does not hold the photo";
        return ::testing::AssertionSuccess();
    }
    // A taken name must be refused with file_exists exactly; a successful rename leaves error
    // empty, so it fails here as well.
    if (error != std::errc::file_exists)
        return ::testing::AssertionFailure() << "not refused as existing: " << error.message();
    if (fileBytes(from) != kPhoto) return ::testing::AssertionFailure() << "photo.jpg changed";
    if (!targetIntact(folder, target)) return ::testing::AssertionFailure() << "target changed";
    // Only photo.jpg and Beach.jpg may remain; any temporary file left beside them makes a third
    // entry.
    if (QDir(folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .size() != 2)
        return ::testing::AssertionFailure() << "a third entry was left";
    return ::testing::AssertionSuccess();
}

}  // namespace pictavo::test
