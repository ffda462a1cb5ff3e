#pragma once
// Hand-made picture bytes for tests.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace pictavo::test {

quint32 crc32(const QByteArray& data);
QByteArray pngChunk(const char* type, const QByteArray& payload);
// A PNG whose header claims the given size; its pixel data is empty.
QByteArray pngHeaderOnly(quint32 width, quint32 height);
// The JPEG with an EXIF segment holding the orientation tag after its SOI.
QByteArray jpegWithOrientation(const QByteArray& jpeg, int orientation);
// The JPEG with APP2 segments after its SOI, each holding an ICC chunk:
// (its number, the count of chunks, its bytes), in the order given.
struct IccChunk {
    int number;
    int count;
    QByteArray bytes;
};
QByteArray jpegWithIccChunks(const QByteArray& jpeg, const std::vector<IccChunk>& chunks);

// A picture of `size` in one colour, saved in `format` ("PNG", "BMP" ...).
QByteArray solidPicture(QSize size, QColor color, const char* format);

// A fixture of tests/data/pictures, e.g. "colour/adobe.jpg".
QString pictureFixture(const QString& name);

// The largest difference of two colours in one channel.
int channelDistance(QColor a, QColor b);
// The colour in the middle of a quarter: fx, fy are 0 (left, top) or 1.
QColor quarterColour(const QImage& image, int fx, int fy);

}  // namespace pictavo::test
