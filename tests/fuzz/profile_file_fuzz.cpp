// The profile-file reader: a file of any bytes, asked for a section and key
// that the input names on its first line.

#include <QStringList>

#include "fuzz_support.h"
#include "system/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo;
    const fuzz::Split split = fuzz::splitAtNul(fuzz::bytesOf(data, size));
    const QStringList names = QString::fromUtf8(split.head).split(QLatin1Char('|'));
    const QString section = names.value(0);
    const QString key = names.value(1);
    const QString path = fuzz::writeScratchFile(split.tail, QStringLiteral(".ini"));

    QString buffer;
    const int count = ReadProfileString(section, key, QStringLiteral("none"), &buffer, 255, path);
    if (count != buffer.size() || count > 254) abort();
    if (ReadIniValue(path, section, key).size() > 254) abort();
    return 0;
}
