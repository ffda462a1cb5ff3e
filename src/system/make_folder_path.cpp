/*
 * Creates a folder and its missing parents by the path's held bytes, telling the user when that
 * fails.
 */
#include "system/make_folder_path.h"

#include <QDir>
#include <filesystem>
#include <system_error>

#include "system/message.h"
#include "system/native_name.h"

namespace pictavo {

namespace {

bool createFolders(const QString& path) {
    // Trailing separators go, but a lone root one stays: "/a/b//" becomes "/a/b".
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith(QDir::separator())) folder.chop(1);
    const std::filesystem::path target = fileSystemPath(folder);
    std::error_code error;
    std::filesystem::create_directories(target, error);
    if (error) return false;
    // Success needs a folder at the end, not just the absence of an error.
    return std::filesystem::is_directory(target, error);
}

}  // namespace

void MakeFolderPath(QString& path) {
    if (!path.endsWith(QDir::separator())) path += QDir::separator();
    if (!createFolders(path)) MsgBox(QStringLiteral("Unable to create ") + path);
}

}  // namespace pictavo
