/*
 * Implements the drive, folder and file list models on top of one shared file-system port. The
 * file list keeps every name in its folder and the subset that matches the pattern. A new pattern
 * filters again without reading the folder, while a new folder reads it again. Each filtering
 * loses the selection.
 */
#include "core/forms/list_controls.h"

#include <QDir>
#include <QFileInfo>

#include "core/browsing/file_pattern.h"
#include "core/browsing/folder_lists.h"
#include "system/path_status.h"
#include "system/ports.h"

namespace pictavo {

namespace {

// Created on first use and kept for the rest of the program; the file and folder lists share it.
FileIo& systemFiles() {
    static const std::unique_ptr<FileIo> files = makeSystemFileIo();
    return *files;
}

}  // namespace

void FileListBox::setPath(const QString& folder) {
    if (folder == path_) return;
    path_ = folder;
    refresh();
}

void FileListBox::setPattern(const QString& pattern) {
    if (pattern == pattern_) return;
    pattern_ = pattern;
    applyPattern();
}

void FileListBox::refresh() {
    allNames_ =
        path_.isEmpty() ? QStringList() : fileListNames(entriesToList(systemFiles(), path_));
    applyPattern();
}

// Unlike `setPath` and `setPattern`, this reads the folder even when nothing differs.
void FileListBox::relist(const QString& folder, const QString& pattern) {
    path_ = folder;
    pattern_ = pattern;
    refresh();
}

void FileListBox::applyPattern() {
    items_ = filterByPattern(allNames_, pattern_);
    // Clearing the selection here raises a redraw but no `clicked`.
    listIndex_ = -1;
    notify();
}

void FileListBox::setListIndex(int index) {
    // -1 clears the selection; an index that is out of range or unchanged is ignored.
    if (index < -1 || index >= listCount() || index == listIndex_) return;
    listIndex_ = index;
    notify();
    emit clicked();
}

QString FileListBox::fileName() const {
    return listIndex_ >= 0 && listIndex_ < listCount() ? items_[listIndex_] : QString();
}

// Unlike `setListIndex`, clicking the entry already selected still raises `clicked`.
void FileListBox::userClick(int index) {
    if (index < 0 || index >= listCount()) return;
    listIndex_ = index;
    notify();
    emit clicked();
}

void FileListBox::keepSelected(const QString& name) {
    // A name the list lacks gives -1, which clears the selection quietly.
    const int index = name.isEmpty() ? -1 : int(items_.indexOf(name));
    if (index == listIndex_) return;
    listIndex_ = index;
    notify();
}

bool DirListBox::setPath(const QString& folder, bool raiseChange) {
    if (!isFolderPath(folder)) return false;
    // Cleaning makes equal folders written differently compare equal: "/a/b/../c" becomes "/a/c".
    QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (clean == path_) return true;
    path_ = clean;
    refresh();
    if (raiseChange) emit change();
    return true;
}

void DirListBox::refresh() {
    subfolders_ = folderListNames(entriesToList(systemFiles(), path_));
    notify();
}

void DriveListBox::reload() {
    drives_ = ports().drives->drives();
    notify();
}

QString DriveListBox::driveOf(const QString& path) const {
    QString best;
    const QString clean = QDir::cleanPath(path);
    for (const Drive& d : drives_) {
        const QString root = QDir::cleanPath(d.root);
        // With drives "/" and "/media/card", the path "/media/card/dcim" lies inside both, and the
        // longer root wins. The added '/' keeps "/media/cardx" out of "/media/card".
        const bool inside = clean == root || root == "/" || clean.startsWith(root + '/');
        if (inside && root.size() > best.size()) best = root;
    }
    return best;
}

void DriveListBox::setDrive(const QString& path, bool raiseChange) {
    QString root = driveOf(path);
    // When no drive holds the path, the cleaned path itself is shown as the drive.
    if (root.isEmpty()) root = QDir::cleanPath(path);
    if (root == drive_) return;
    drive_ = root;
    notify();
    if (raiseChange) emit change();
}

QString DriveListBox::entryText(const Drive& drive) {
    // Root "/media/card" with label "CARD" reads "/media/card  [CARD]".
    if (drive.label.isEmpty() || drive.label == drive.root) return drive.root;
    return drive.root + "  [" + drive.label + "]";
}

}  // namespace pictavo
