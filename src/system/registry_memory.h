#pragma once
// A registry held in memory: keys with raw typed values, as a test or a
// stand-in sets them up. Root keys always exist; other keys exist once added.

#include <QHash>
#include <optional>

#include "system/registry.h"

namespace pictavo {

class MemoryRegistry : public Registry {
public:
    using Value = reg::StoredValue;

    // Adds the key and any missing parent keys.
    void addKey(qint32 rootIndex, const QString& path);
    // Adds the key as needed and stores the value's raw bytes.
    void putValue(qint32 rootIndex, const QString& path, const QString& name, quint32 type,
                  const QByteArray& data);
    // A key the user may read but not change: opening it with an access mask
    // that asks to set values is refused.
    void setReadOnly(qint32 rootIndex, const QString& path, bool readOnly = true);

    std::optional<Value> value(qint32 rootIndex, const QString& path, const QString& name) const;
    bool hasKey(qint32 rootIndex, const QString& path) const;
    int openKeyCount() const { return static_cast<int>(open_.size()); }

    qint32 openKey(qint32 rootIndex, const QString& path, quint32 access, RegKey* key) override;
    qint32 queryValue(RegKey key, const QString& name, quint32* type, QByteArray* data,
                      quint32* size) override;
    qint32 setValue(RegKey key, const QString& name, quint32 type, const QByteArray& data) override;
    qint32 closeKey(RegKey key) override;

private:
    struct Key {
        QHash<QString, Value> values;  // by lower-cased name
        bool readOnly = false;
    };
    static QString idOf(qint32 rootIndex, const QString& path);

    QHash<QString, Key> keys_;  // by idOf
    struct OpenKey {
        QString id;
        quint32 access = 0;
    };
    QHash<RegKey, OpenKey> open_;
    RegKey nextKey_ = 1;
};

}  // namespace pictavo
