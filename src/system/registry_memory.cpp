/*
 * Implements the Registry port with hash tables in memory. Keys are kept flat in keys_ under an id
 * built from the root index and the normalized path. Value names are lower-cased, so lookups
 * ignore letter case. openKey hands out increasing handle numbers and records each one in open_
 * with its access mask. queryValue, setValue and closeKey work only through such a handle and
 * check its mask; reg::answerQuery builds the reply from the stored value.
 */
#include "system/registry_memory.h"

#include <QStringList>

namespace pictavo {

namespace {

bool validRoot(qint32 rootIndex) {
    // Valid roots are every index from kClassesRoot to kDynData, both ends included.
    return rootIndex >= reg::kClassesRoot && rootIndex <= reg::kDynData;
}

}  // namespace

QString MemoryRegistry::idOf(qint32 rootIndex, const QString& path) {
    // Two paths share an id only when the root index is the same and normalizedKeyPath makes the
    // paths equal.
    return QString::number(rootIndex) + QLatin1Char(':') + reg::normalizedKeyPath(path);
}

void MemoryRegistry::addKey(qint32 rootIndex, const QString& path) {
    // Each prefix of the path gets an entry, so "a\b\c" adds "a", "a\b" and "a\b\c". operator[]
    // leaves existing entries, with their values and read-only flag, untouched. An empty path adds
    // only the root's own entry.
    const QStringList names = reg::normalizedKeyPath(path).split(QLatin1Char('\\'));
    QString partial;
    for (const QString& name : names) {
        partial += (partial.isEmpty() ? QString() : QStringLiteral("\\")) + name;
        keys_[idOf(rootIndex, partial)];
    }
}

void MemoryRegistry::putValue(qint32 rootIndex, const QString& path, const QString& name,
                              quint32 type, const QByteArray& data) {
    addKey(rootIndex, path);
    // Replaces any earlier value whose name differs only in letter case.
    keys_[idOf(rootIndex, path)].values[name.toLower()] = Value{type, data};
}

void MemoryRegistry::setReadOnly(qint32 rootIndex, const QString& path, bool readOnly) {
    addKey(rootIndex, path);
    // The flag is checked only when a key is opened; handles opened earlier keep their access.
    keys_[idOf(rootIndex, path)].readOnly = readOnly;
}

std::optional<MemoryRegistry::Value> MemoryRegistry::value(qint32 rootIndex, const QString& path,
                                                           const QString& name) const {
    auto key = keys_.constFind(idOf(rootIndex, path));
    if (key == keys_.constEnd()) return std::nullopt;
    auto found = key->values.constFind(name.toLower());
    if (found == key->values.constEnd()) return std::nullopt;
    return *found;
}

bool MemoryRegistry::hasKey(qint32 rootIndex, const QString& path) const {
    // A root (empty normalized path) of a valid root index counts as existing even when it has no
    // entry in keys_.
    return validRoot(rootIndex) &&
           (reg::normalizedKeyPath(path).isEmpty() || keys_.contains(idOf(rootIndex, path)));
}

qint32 MemoryRegistry::openKey(qint32 rootIndex, const QString& path, quint32 access, RegKey* key) {
    // The root is checked before the path, so an invalid root never reports file-not-found.
    if (!validRoot(rootIndex)) return reg::kInvalidHandle;
    if (!hasKey(rootIndex, path)) return reg::kFileNotFound;
    const QString id = idOf(rootIndex, path);
    auto found = keys_.constFind(id);
    // A root that was never added has no entry and therefore can never be read-only.
    if (found != keys_.constEnd() && found->readOnly && (access & reg::kSetValue))
        return reg::kAccessDenied;
    *key = nextKey_++;
    open_.insert(*key, OpenKey{id, access});
    return reg::kSuccess;
}

qint32 MemoryRegistry::queryValue(RegKey key, const QString& name, quint32* type, QByteArray* data,
                                  quint32* size) {
    auto open = open_.constFind(key);
    if (open == open_.constEnd()) return reg::kInvalidHandle;
    if (!(open->access & reg::kQueryValue)) return reg::kAccessDenied;
    // For an opened root that has no entry, operator[] adds an empty one here, and the lookup
    // below finds nothing.
    const Key& node = keys_[open->id];
    auto found = node.values.constFind(name.toLower());
    if (found == node.values.constEnd()) return reg::kFileNotFound;
    return reg::answerQuery(*found, type, data, size);
}

qint32 MemoryRegistry::setValue(RegKey key, const QString& name, quint32 type,
                                const QByteArray& data) {
    auto open = open_.constFind(key);
    if (open == open_.constEnd()) return reg::kInvalidHandle;
    if (!(open->access & reg::kSetValue)) return reg::kAccessDenied;
    // Writing through a handle adds the key's entry if it was missing, as with a root that was
    // opened without being added.
    keys_[open->id].values[name.toLower()] = Value{type, data};
    return reg::kSuccess;
}

qint32 MemoryRegistry::closeKey(RegKey key) {
    // A handle that was already closed, or never given out, gives kInvalidHandle.
    return open_.remove(key) ? reg::kSuccess : reg::kInvalidHandle;
}

}  // namespace pictavo
