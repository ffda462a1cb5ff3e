// QueryRegValue: a value's raw bytes turned into text or a number by type.

#include <QtEndian>

#include "system/ports.h"
#include "system/registry_expand.h"
#include "system/registry_helpers.h"
#include "system/timing.h"

namespace pictavo {

namespace {

constexpr quint32 kLargestNumber = 8;  // bytes of binary data still read as a number

// Building a listing byte by byte lets the user interface breathe in between.
void letEventsRun() { ports().timing->processPendingEvents(); }

// Reads exactly the reported size; the status is that of this read.
qint32 readData(RegKey key, const QString& name, quint32 size, QByteArray* data) {
    quint32 type = 0;
    quint32 capacity = size;
    return ports().registry->queryValue(key, name, &type, data, &capacity);
}

// The first four bytes, little-endian; missing bytes count as zero.
quint32 lowDword(const QByteArray& data) {
    uchar bytes[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < data.size(); ++i) bytes[i] = static_cast<uchar>(data[i]);
    return qFromLittleEndian<quint32>(bytes);
}

QString plainHex(const QByteArray& data) {
    QString text;
    for (char byte : data) {
        text += QString::number(static_cast<uchar>(byte), 16).toUpper();
        letEventsRun();
    }
    return text;
}

QString multiStringText(const QByteArray& data) {
    for (int i = 0; i < data.size(); ++i) letEventsRun();
    QString text = QString::fromLocal8Bit(data);
    text.replace(QChar(0), QStringLiteral("; "));
    text.chop(2);
    if (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

RegQueryResult readAsString(RegKey key, const QString& name, quint32 size) {
    RegQueryResult result;
    QByteArray data;
    result.status = readData(key, name, size, &data);
    result.stringKind = true;
    result.value = QString::fromLocal8Bit(data);
    return result;
}

bool isBinaryGroup(quint32 type) {
    return type == reg::kNone || type == reg::kBinary || type == reg::kResourceRequirementsList;
}

bool isHexOnly(quint32 type) {
    return type == reg::kDwordBigEndian || type == reg::kResourceList ||
           type == reg::kFullResourceDescriptor;
}

}  // namespace

RegQueryResult QueryRegValue(RegKey key, const QString& valueName) {
    RegQueryResult result;
    Registry* registry = ports().registry;
    quint32 type = 0;
    quint32 size = 0;
    result.status = registry->queryValue(key, valueName, &type, nullptr, &size);
    if (result.status != reg::kSuccess) return result;

    QByteArray data;
    if (type == reg::kSz || type == reg::kExpandSz) {
        result = readAsString(key, valueName, size);
        if (type == reg::kExpandSz && result.status == reg::kSuccess)
            result.value = ExpandStartMarker(result.value.toString());
    } else if (type == reg::kDword) {
        result.status = readData(key, valueName, size, &data);
        result.value = static_cast<qint64>(lowDword(data));
    } else if (type == reg::kMultiSz) {
        result.status = readData(key, valueName, size, &data);
        result.value = multiStringText(data);
    } else if (isBinaryGroup(type)) {
        try {
            result.status = readData(key, valueName, size, &data);
            if (size <= kLargestNumber)
                result.value = static_cast<qint32>(lowDword(data));
            else
                result.value = plainHex(data);
        } catch (...) {
            // Whatever went wrong while converting, the value still reads as text.
            result = readAsString(key, valueName, size);
        }
    } else if (isHexOnly(type)) {
        result.status = readData(key, valueName, size, &data);
        result.value = plainHex(data);
    }
    return result;
}

}  // namespace pictavo
