/*
 * Gives GoogleTest PrintTo overloads for QString, QStringList and QSize. They sit in Qt's
 * namespace so that argument-dependent lookup finds them when an assertion prints a value.
 */
#pragma once
// Readable failure messages for Qt strings and sizes in GoogleTest.

#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << "{";
    // Each item is quoted and the items are separated by a comma and a space, as in {"a", "b"}.
    for (qsizetype i = 0; i < list.size(); ++i) *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << "}";
}
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}
QT_END_NAMESPACE
