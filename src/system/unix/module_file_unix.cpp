#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <QFile>
#include <cstring>

#include "system/module_file.h"
#include "system/native_name.h"

namespace pictavo {

namespace {

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

template <typename Record>
bool readAt(QFile& file, qint64 offset, Record& record) {
    return file.seek(offset) &&
           file.read(reinterpret_cast<char*>(&record), sizeof record) == qint64(sizeof record);
}

// Opens `file` on the module at `path`, by the path's own bytes.
bool openByBytes(QFile& file, const QString& path) {
    const int fd = ::open(nameToBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

// The loader's last error, its bytes held as names are (it quotes the path).
QString loaderError() {
    const char* text = dlerror();
    return text ? readableName(nameFromBytes(text)) : QStringLiteral("unknown error");
}

}  // namespace

QString moduleFileName(const QString& baseName) {
    return QStringLiteral("lib") + baseName + QStringLiteral(".so");
}

bool moduleIsCutShort(const QString& path) {
    QFile file;
    if (!openByBytes(file, path)) return false;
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

void* loadModuleEntry(const QString& path, const char* entry, QString& error) {
    // Local: the module's symbols never stand in for the program's.
    void* module = dlopen(nameToBytes(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = QStringLiteral("Cannot load library %1: %2").arg(readableName(path), loaderError());
        return nullptr;
    }
    dlerror();
    void* address = dlsym(module, entry);
    if (!address)
        error = QStringLiteral("Cannot find %1 in %2: %3")
                    .arg(QLatin1String(entry), readableName(path), loaderError());
    return address;
}

}  // namespace pictavo
