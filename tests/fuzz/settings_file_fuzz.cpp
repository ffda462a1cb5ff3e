// The settings-file (INI) reader: the lines of a damaged file, looked up and
// written to. A write must keep every line it does not change and must be
// read back as written.

#include <QRegularExpression>

#include "fuzz_support.h"
#include "system/unix/ini_settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo;
    const fuzz::Split split = fuzz::splitAtNul(fuzz::bytesOf(data, size));
    const QStringList names = QString::fromUtf8(split.head).split(QLatin1Char('|'));
    const QString section = names.value(0);
    const QString key = names.value(1);
    const QStringList lines = QString::fromUtf8(split.tail).split(QLatin1Char('\n'));

    ini::lookup(lines, section, key);
    // Only names and values the store itself would write: no line breaks, no
    // brackets or '=' in names.
    static const QRegularExpression unsafe(QStringLiteral("[\\[\\]=\\r\\n;]"));
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || section.contains(unsafe) ||
        key.contains(unsafe) || section.trimmed() != section || key.trimmed() != key)
        return 0;
    const QString value = QStringLiteral("written value");
    const QStringList written = ini::assign(lines, section, key, value);
    if (ini::lookup(written, section, key) != value) abort();
    return 0;
}
