#include "core/transfer/temporary_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>

namespace pictavo {

namespace {

constexpr int kNameAttempts = 16;

// Another move's clean-up took the new file for a leftover between its
// creation and its lock, and is removing it.
bool takenByACleanUp(const std::error_code& error) {
    return error == std::errc::resource_unavailable_try_again ||
           error == std::errc::no_such_file_or_directory;
}

}  // namespace

TemporaryCopy::~TemporaryCopy() {
    file.reset();
    if (!path_.isEmpty()) files_.remove(path_);
    lock_.reset();
}

std::error_code TemporaryCopy::create(const QString& destination) {
    const QFileInfo target(destination);
    std::error_code error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString name = u'.' + target.fileName().left(64) + u'.' +
                             QString::number(QRandomGenerator::global()->generate64(), 36) +
                             ".part";
        const QString path = QDir(target.path()).filePath(name);
        error = files_.createNew(path, file);
        if (error == std::errc::file_exists) continue;
        if (error) return error;
        error = files_.lockFile(path, lock_);
        // A file system without locks still takes the copy, unguarded.
        if (!takenByACleanUp(error)) {
            path_ = path;
            return {};
        }
        file.reset();
        files_.remove(path);
    }
    return error;
}

// Compared by hand: a name whose bytes are not UTF-8 holds escapes (see
// native_name.h) that a regular expression refuses to look at.
bool isTemporaryCopyName(const QString& name) {
    const QLatin1String ending(".part");
    if (!name.startsWith(u'.') || !name.endsWith(ending)) return false;
    const QStringView inner = QStringView(name).sliced(1, name.size() - 1 - ending.size());
    const qsizetype dot = inner.lastIndexOf(u'.');
    if (dot < 1 || dot > 64) return false;
    const QStringView number = inner.sliced(dot + 1);
    if (number.isEmpty() || number.size() > 13) return false;
    return std::all_of(number.begin(), number.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
    });
}

void removeLeftoverCopies(FileIo& files, const QString& folder) {
    std::vector<FolderEntry> entries;
    if (files.readFolder(folder, entries)) return;
    for (const FolderEntry& entry : entries) {
        if (entry.kind != EntryKind::File || !isTemporaryCopyName(entry.name)) continue;
        const QString path = QDir(folder).filePath(entry.name);
        // Removed under the lock, so that no move can take the file meanwhile.
        // A copy whose lock cannot be had, for whatever reason, is left alone.
        std::unique_ptr<FileLock> lock;
        if (!files.lockFile(path, lock)) files.remove(path);
    }
}

}  // namespace pictavo
