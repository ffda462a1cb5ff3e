// GetRegValue and SetRegValue: one value read as text, one string written.

#include "system/registry_helpers.h"

#include "system/globals.h"
#include "system/ports.h"

namespace pictavo {

namespace {

QString textOf(const RegQueryResult& result) {
    if (result.value.typeId() == QMetaType::QString) {
        QString text = result.value.toString();
        // Strings are stored with their terminating NUL; one without it keeps
        // its last character.
        if (result.stringKind && text.endsWith(QChar(0))) text.chop(1);
        return text;
    }
    if (result.value.isValid()) return QString::number(result.value.toLongLong());
    return QString();
}

}  // namespace

QString GetRegValue(const QString& keyPath, const QString& valueName, qint32 rootIndex,
                    const QString& mode) {
    Q_UNUSED(mode);
    QString value;
    Registry* registry = ports().registry;
    RegKey key = 0;
    if (registry->openKey(rootIndex, keyPath, reg::kAllAccess, &key) == reg::kSuccess) {
        const RegQueryResult result = QueryRegValue(key, valueName);
        if (result.status == reg::kSuccess) value = textOf(result);
        registry->closeKey(key);
    }
    // Set only now: the reads that expanded a marker have set it meanwhile.
    RegValue = value;
    return value;
}

qint32 SetRegValue(const QString& keyPath, const QString& valueName, const QString& value,
                   qint32 rootIndex, qint32 valueType) {
    Registry* registry = ports().registry;
    RegKey key = 0;
    qint32 status = registry->openKey(rootIndex, keyPath, reg::kAllAccess, &key);
    if (status != reg::kSuccess) return status;
    if (valueType == static_cast<qint32>(reg::kSz)) {
        QByteArray data = value.toLocal8Bit();
        data.append('\0');
        status = registry->setValue(key, valueName, reg::kSz, data);
    } else {
        status = reg::kInvalidParameter;
    }
    registry->closeKey(key);
    return status;
}

}  // namespace pictavo
