#pragma once
// Hand-made picture bytes for tests.

#include <QByteArray>
#include <QString>

namespace pictavo::test {

quint32 crc32(const QByteArray& data);
QByteArray pngChunk(const char* type, const QByteArray& payload);
// A PNG whose header claims the given size; its pixel data is empty.
QByteArray pngHeaderOnly(quint32 width, quint32 height);
// Writes `head` to `path` and makes the file `bytes` long; the rest is a
// hole that takes no disk space. Returns the path.
QString writeSparseFile(const QString& path, const QByteArray& head, qint64 bytes);

}  // namespace pictavo::test
