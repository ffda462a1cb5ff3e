#include <elf.h>
#include <link.h>

#include <QFile>
#include <cstring>

#include "system/module_file.h"

namespace pictavo {

namespace {

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

template <typename Record>
bool readAt(QFile& file, qint64 offset, Record& record) {
    return file.seek(offset) &&
           file.read(reinterpret_cast<char*>(&record), sizeof record) == qint64(sizeof record);
}

}  // namespace

QString moduleFileName(const QString& baseName) {
    return QStringLiteral("lib") + baseName + QStringLiteral(".so");
}

bool moduleIsCutShort(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    ElfW(Ehdr) header;
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != kNativeClass || header.e_phentsize != sizeof(ElfW(Phdr)))
        return false;
    const quint64 size = quint64(file.size());
    for (quint64 i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) part;
        // The part table itself past the end: the loader reports that.
        if (!readAt(file, qint64(header.e_phoff + i * sizeof part), part)) return false;
        if (part.p_type == PT_LOAD &&
            (part.p_offset > size || part.p_filesz > size - part.p_offset))
            return true;
    }
    return false;
}

}  // namespace pictavo
