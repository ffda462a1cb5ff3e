#include "core/pictures/webp_orientation.h"

#include <QtEndian>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/pictures/exif_orientation.h"

namespace pictavo {

namespace {

constexpr qint64 kRiffHeaderBytes = 12;  // "RIFF", the size, "WEBP"
constexpr qint64 kChunkHeaderBytes = 8;  // the chunk's name and payload size
// The EXIF chunk follows the image data and, in an animation, every frame;
// against a hostile file the search gives up after this many chunks.
constexpr int kMaxChunks = 64;
// The orientation sits in the first directory, at the start of the data.
constexpr qint64 kMaxExifBytes = 64 * 1024;

// The position and size of the payload of the first EXIF chunk; empty when
// there is none.
std::optional<std::pair<qint64, qint64>> findExifChunk(QIODevice& device) {
    if (!device.seek(0)) return std::nullopt;
    const QByteArray header = device.read(kRiffHeaderBytes);
    if (header.size() != kRiffHeaderBytes || !header.startsWith("RIFF") ||
        header.mid(8, 4) != "WEBP")
        return std::nullopt;
    qint64 at = kRiffHeaderBytes;
    for (int i = 0; i < kMaxChunks; ++i) {
        if (!device.seek(at)) return std::nullopt;
        const QByteArray chunk = device.read(kChunkHeaderBytes);
        if (chunk.size() != kChunkHeaderBytes) return std::nullopt;
        const qint64 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("EXIF")) return std::make_pair(at + kChunkHeaderBytes, size);
        at += kChunkHeaderBytes + size + (size & 1);  // payloads are padded to even sizes
    }
    return std::nullopt;
}

int readOrientation(QIODevice& device) {
    const auto chunk = findExifChunk(device);
    if (!chunk || !device.seek(chunk->first)) return 1;
    const QByteArray exif = device.read(std::min(chunk->second, kMaxExifBytes));
    const auto* data = reinterpret_cast<const uchar*>(exif.constData());
    // Some writers keep the "Exif\0\0" start of a JPEG's EXIF segment.
    if (exif.startsWith(QByteArray("Exif\0\0", 6))) return exifOrientation(data, exif.size());
    return tiffOrientation(data, exif.size());
}

}  // namespace

int webpOrientation(QIODevice& device) {
    const qint64 position = device.pos();
    const int orientation = readOrientation(device);
    device.seek(position);
    return orientation;
}

}  // namespace pictavo
