#pragma once
// Reading registry values as text and writing registry strings, through the
// registry port (ports().registry). Keys are opened with reg::kAllAccess.
// Failures are not reported: a missing key or value reads as empty text.

#include <QString>
#include <QVariant>

#include "system/registry.h"

namespace pictavo {

struct RegQueryResult {
    qint32 status = reg::kSuccess;  // of the last registry read
    // QString for the textual kinds and hexadecimal listings, qint64 for
    // DWORD (unsigned), qint32 for small binary data; invalid for a type that
    // is not converted.
    QVariant value;
    bool stringKind = false;  // read by the REG_SZ rules (trailing NUL still there)
};

// Reads one value of an open key and converts it by its type.
RegQueryResult QueryRegValue(RegKey key, const QString& valueName);

// The value as text (numbers in decimal); sets RegValue to the same text.
// Every caller passes the empty mode, which selects the conversions of
// QueryRegValue; other modes read the same way.
QString GetRegValue(const QString& keyPath, const QString& valueName, qint32 rootIndex,
                    const QString& mode = QString());

// Writes one value under an existing key (the key is never created). Only
// reg::kSz is written; other types are refused with reg::kInvalidParameter.
// Returns 0 on success.
qint32 SetRegValue(const QString& keyPath, const QString& valueName, const QString& value,
                   qint32 rootIndex, qint32 valueType);

// A standard folder's location: "programfiles", "commonfiles" (or
// "commonfilesdir") or a shell-folder name such as "appdata". When the
// registry lacks it, tells the user and ends the program.
QString GetFolderLocation(const QString& name);

}  // namespace pictavo
