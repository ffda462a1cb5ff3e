#pragma once
// Port: the system registry, in the shape of the platform's own calls: open
// a key under a root, ask a value's type and raw bytes, set a value, close.
// Backends hand out raw typed data; turning it into text or numbers is the
// job of the helpers in registry_helpers.h, the same on every platform.
// Key paths and value names match without regard to letter case; an empty
// value name addresses the key's default value.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace pictavo {

// Status codes as the platform reports them.
namespace reg {
inline constexpr qint32 kSuccess = 0;
inline constexpr qint32 kFileNotFound = 2;  // no such key or value
inline constexpr qint32 kAccessDenied = 5;
inline constexpr qint32 kInvalidHandle = 6;  // also: a root index outside 1 to 6
inline constexpr qint32 kInvalidParameter = 87;
inline constexpr qint32 kMoreData = 234;  // the data does not fit the size given

// Root-key index.
inline constexpr qint32 kClassesRoot = 1;
inline constexpr qint32 kLocalMachine = 2;
inline constexpr qint32 kCurrentUser = 3;
inline constexpr qint32 kUsers = 4;
inline constexpr qint32 kCurrentConfig = 5;
inline constexpr qint32 kDynData = 6;

// Value types.
inline constexpr quint32 kNone = 0;
inline constexpr quint32 kSz = 1;
inline constexpr quint32 kExpandSz = 2;
inline constexpr quint32 kBinary = 3;
inline constexpr quint32 kDword = 4;
inline constexpr quint32 kDwordBigEndian = 5;
inline constexpr quint32 kLink = 6;
inline constexpr quint32 kMultiSz = 7;
inline constexpr quint32 kResourceList = 8;
inline constexpr quint32 kFullResourceDescriptor = 9;
inline constexpr quint32 kResourceRequirementsList = 10;
inline constexpr quint32 kQword = 11;

// Access rights.
inline constexpr quint32 kQueryValue = 0x01;
inline constexpr quint32 kSetValue = 0x02;
inline constexpr quint32 kCreateSubKey = 0x04;
inline constexpr quint32 kEnumerateSubKeys = 0x08;
inline constexpr quint32 kNotify = 0x10;
inline constexpr quint32 kCreateLink = 0x20;
// The mask every helper opens keys with, for reading and writing alike.
inline constexpr quint32 kAllAccess = 0x3F;

// A key path in one spelling for comparisons: lower case, backslashes
// between names, none at either end.
QString normalizedKeyPath(const QString& path);

// A value as a backend keeps it: its type and raw bytes.
struct StoredValue {
    quint32 type = kNone;
    QByteArray data;
};
// Answers a query for a stored value the way the platform's call does: type
// and size always; the bytes only when *size is large enough, else kMoreData.
qint32 answerQuery(const StoredValue& value, quint32* type, QByteArray* data, quint32* size);
}  // namespace reg

using RegKey = quintptr;  // an open key; 0 is never a valid one

class Registry {
public:
    virtual ~Registry() = default;
    // Opens an existing key (never creates one). Fills *key on success.
    virtual qint32 openKey(qint32 rootIndex, const QString& path, quint32 access, RegKey* key) = 0;
    // Type and size in bytes of a value. With data null only those are
    // answered; otherwise at most *size bytes are read into *data, and
    // reg::kMoreData (with *size set to the size needed) means they do not fit.
    virtual qint32 queryValue(RegKey key, const QString& name, quint32* type, QByteArray* data,
                              quint32* size) = 0;
    // Creates or replaces one value of an open key.
    virtual qint32 setValue(RegKey key, const QString& name, quint32 type,
                            const QByteArray& data) = 0;
    virtual qint32 closeKey(RegKey key) = 0;
};

}  // namespace pictavo
