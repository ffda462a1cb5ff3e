#pragma once
// Hand-made picture bytes for tests.

#include <QByteArray>

namespace pictavo::test {

quint32 crc32(const QByteArray& data);
QByteArray pngChunk(const char* type, const QByteArray& payload);
// A PNG whose header claims the given size; its pixel data is empty.
QByteArray pngHeaderOnly(quint32 width, quint32 height);
// The JPEG with an EXIF segment holding the orientation tag after its SOI.
QByteArray jpegWithOrientation(const QByteArray& jpeg, int orientation);

}  // namespace pictavo::test
