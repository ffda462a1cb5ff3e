/*
 * Builds picture bytes by hand for decoder tests. It makes minimal PNGs from checksummed chunks,
 * and JPEGs with an EXIF orientation or ICC APP2 segments inserted right after the two-byte start
 * marker. Solid-colour pictures are saved through QImage. The colour helpers compare decoded
 * pixels by their largest difference in one channel, and sample the middle of each quarter of an
 * image.
 */
#include "support/picture_fixtures.h"

#include <QBuffer>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

namespace pictavo::test {

quint32 crc32(const QByteArray& data)
{
    // This is the CRC-32 that PNG chunks carry: the register starts at all ones and is inverted at
    // the end.
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const char* type, const QByteArray& payload)
{
    // The CRC covers the chunk type and payload, but not the length field.
    QByteArray body = QByteArray(type) + payload;
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), chunk.data());
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    // Each chunk is a big-endian payload length, the type, the payload and the CRC, so an empty
    // payload such as IEND gives 12 bytes.
    return chunk + body + crc;
}

// A PNG whose header claims the given size; its pixel data is empty.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = 8;  // bit depth
    ihdr[9] = 6;  // RGBA
    const QByteArray emptyDeflate("\x78\x9C\x03\x00\x00\x00\x00\x01", 8);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", emptyDeflate)
           + pngChunk("IEND", {});
}

QByteArray jpegWithOrientation(const QByteArray& jpeg, int orientation)
{
    QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08", 14);
    exif += QByteArray("\0\x01\x01\x12\0\x03\0\0\0\x01", 10);  // one entry: orientation, SHORT, 1
    exif += char(0);
    exif += char(orientation);
    exif += QByteArray(6, '\0');  // value padding, no next directory
    // An APP1 marker followed by a big-endian length that counts its own two bytes plus the EXIF
    // data.
    QByteArray segment("\xFF\xE1", 2);
    segment += char((exif.size() + 2) >> 8);
    segment += char((exif.size() + 2) & 0xFF);
    // left(2) keeps only the SOI marker, so the new segment becomes the first one after it.
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

QByteArray jpegWithIccChunks(const QByteArray& jpeg, const std::vector<IccChunk>& chunks)
{
    QByteArray segments;
    for (const IccChunk& chunk : chunks) {
        // The identifier takes 12 bytes including its closing zero byte, and number and count are
        // each cut to one byte.
        const QByteArray payload =
            QByteArray("ICC_PROFILE", 12) + char(chunk.number) + char(chunk.count) + chunk.bytes;
        QByteArray length(2, '\0');
        // The length counts the payload plus its own two bytes.
        qToBigEndian<quint16>(quint16(payload.size() + 2), length.data());
        segments += QByteArray("\xFF\xE2", 2) + length + payload;
    }
    // Segments go in exactly the given order, so a test can supply chunks out of sequence or with
    // wrong counts.
    return jpeg.left(2) + segments + jpeg.mid(2);
}

QString pictureFixture(const QString& name)
{
    // PICTAVO_TEST_DATA is a string literal that is joined to the folder path at compile time.
    return QStringLiteral(PICTAVO_TEST_DATA "/pictures/") + name;
}

int channelDistance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

QColor quarterColour(const QImage& image, int fx, int fy)
{
    // fx = 0 samples at a quarter of the width and fx = 1 at three quarters: a 100-pixel-wide
    // image is read at x 25 or 75.
    return image.pixelColor(image.width() * (1 + 2 * fx) / 4, image.height() * (1 + 2 * fy) / 4);
}

QByteArray solidPicture(QSize size, QColor color, const char* format) {
    // RGB32 has no alpha channel, so the colour is stored fully opaque.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace pictavo::test
