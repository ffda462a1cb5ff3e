#include "core/settings/settings.h"

#include <algorithm>

#include "system/native_name.h"
#include "system/ports.h"
#include "system/settings_store.h"

namespace pictavo {

namespace {

// A path whose bytes are not all UTF-8 is stored as a file address with
// those bytes (and what an address must escape) percent-encoded:
// "file:///media/card/Caf%E9". Every other value, a path in UTF-8 included,
// is stored as it is. Such an address is read back into the path only when
// it holds bytes that are not UTF-8, so a folder really named "file:" keeps
// its name.
const QLatin1String kAddressStart("file://");

QString storedForm(const QString& value) {
    if (!holdsForeignBytes(value) || !value.startsWith(u'/')) return value;
    return kAddressStart + QString::fromLatin1(nameToBytes(value).toPercentEncoding("/"));
}

QString heldForm(const QString& stored) {
    const bool ascii =
        std::all_of(stored.begin(), stored.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!stored.startsWith(kAddressStart) || !ascii) return stored;
    const QString path =
        nameFromBytes(QByteArray::fromPercentEncoding(stored.mid(kAddressStart.size()).toLatin1()));
    return holdsForeignBytes(path) ? path : stored;
}

}  // namespace

QString ReadSetting(const SettingKey& key) {
    return heldForm(ports().settings->read(key.app, key.section, key.key));
}

void WriteSetting(const SettingKey& key, const QString& value) {
    // A store that cannot be written is not reported.
    ports().settings->write(key.app, key.section, key.key, storedForm(value));
}

}  // namespace pictavo
