#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "core/browsing/natural_order.h"
#include "system/folder_listing.h"
#include "system/native_name.h"

namespace pictavo {

namespace {

enum class EntryKind { File, Folder };

// Reads the folder with readdir: the entry type comes with the name, so only
// links (and file systems that do not report types) cost a stat.
QStringList listEntries(const QString& folder, EntryKind wanted) {
    QStringList names;
    DIR* dir = opendir(nameToBytes(folder).constData());
    if (!dir) return names;
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' &&
            (name[1] == '\0' || (name[1] == '.' && name[2] == '\0') || wanted == EntryKind::Folder))
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(fd, name, &st, 0) != 0) continue;  // dangling link, or gone
            type = S_ISREG(st.st_mode) ? DT_REG : (S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN);
        }
        if (type == (wanted == EntryKind::File ? DT_REG : DT_DIR))
            names.append(nameFromBytes(name));
    }
    closedir(dir);
    naturalSort(names);
    return names;
}

}  // namespace

QStringList listFileNames(const QString& folder) { return listEntries(folder, EntryKind::File); }

QStringList listSubfolders(const QString& folder) { return listEntries(folder, EntryKind::Folder); }

}  // namespace pictavo
