#include "core/pictures/jpeg/jpeg_previews.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/pictures/jpeg/jpeg_preview_limits.h"
#include "core/pictures/tiff_reader.h"

namespace pictavo::jpeg {

namespace {

constexpr quint16 kThumbnailOffsetTag = 0x0201;
constexpr quint16 kThumbnailLengthTag = 0x0202;
constexpr quint16 kMpEntryTag = 0xB002;
constexpr int kMpEntryBytes = 16;
// The image types of an MP entry that are previews of the main image; the
// others (the views of a stereo pair, the frames of a panorama) are not.
constexpr quint32 kMpTypeMask = 0xFFFFFF;
constexpr quint32 kMpLargeThumbnailVga = 0x010001;
constexpr quint32 kMpLargeThumbnailFullHd = 0x010002;

// The 12-byte entry of `tag` in the directory at `ifd`; empty when missing.
std::optional<qsizetype> findEntry(const TiffReader& tiff, qsizetype ifd, quint16 tag) {
    if (!tiff.has(ifd, 2)) return std::nullopt;
    const int entries = tiff.word(ifd);
    for (int i = 0; i < entries; ++i) {
        const qsizetype entry = ifd + 2 + qsizetype(i) * 12;
        if (!tiff.has(entry, 12)) return std::nullopt;
        if (tiff.word(entry) == tag) return entry;
    }
    return std::nullopt;
}

// The offset of the directory after the one at `ifd`; 0 when none follows.
qsizetype nextDirectory(const TiffReader& tiff, qsizetype ifd) {
    if (!tiff.has(ifd, 2)) return 0;
    const qsizetype link = ifd + 2 + qsizetype(tiff.word(ifd)) * 12;
    return tiff.has(link, 4) ? qsizetype(tiff.dword(link)) : 0;
}

}  // namespace

void addExifThumbnail(const uchar* payload, qsizetype size, qint64 payloadOffset,
                      std::vector<EmbeddedPicture>& found) {
    constexpr qsizetype kHeader = 6;  // "Exif\0\0"
    if (size < kHeader || std::memcmp(payload, "Exif\0\0", kHeader) != 0) return;
    const std::optional<TiffReader> tiff = TiffReader::open(payload + kHeader, size - kHeader);
    if (!tiff) return;
    const qsizetype thumbnailIfd = nextDirectory(*tiff, tiff->dword(4));
    if (thumbnailIfd <= 0) return;
    const auto offset = findEntry(*tiff, thumbnailIfd, kThumbnailOffsetTag);
    const auto length = findEntry(*tiff, thumbnailIfd, kThumbnailLengthTag);
    if (!offset || !length) return;
    const qsizetype start = tiff->dword(*offset + 8);
    const qsizetype bytes = tiff->dword(*length + 8);
    if (bytes <= 0 || !tiff->has(start, bytes)) return;  // the thumbnail lies inside the segment
    found.push_back({payloadOffset + kHeader + start, bytes});
}

void addMpfImages(const uchar* payload, qsizetype size, qint64 payloadOffset,
                  std::vector<EmbeddedPicture>& found) {
    constexpr qsizetype kHeader = 4;  // "MPF\0"; image offsets count from the byte after it
    if (size < kHeader || std::memcmp(payload, "MPF\0", kHeader) != 0) return;
    const std::optional<TiffReader> tiff = TiffReader::open(payload + kHeader, size - kHeader);
    if (!tiff) return;
    const auto entries = findEntry(*tiff, tiff->dword(4), kMpEntryTag);
    if (!entries) return;
    const qsizetype count =
        std::min<qsizetype>(tiff->dword(*entries + 4) / kMpEntryBytes, limits::kMaxMpEntries);
    const qsizetype table = tiff->dword(*entries + 8);
    for (qsizetype i = 0; i < count && tiff->has(table + i * kMpEntryBytes, kMpEntryBytes); ++i) {
        const qsizetype entry = table + i * kMpEntryBytes;
        const quint32 type = tiff->dword(entry) & kMpTypeMask;
        if (type != kMpLargeThumbnailVga && type != kMpLargeThumbnailFullHd) continue;
        const qint64 bytes = tiff->dword(entry + 4);
        const qint64 offset = tiff->dword(entry + 8);
        if (offset > 0 && bytes > 0) found.push_back({payloadOffset + kHeader + offset, bytes});
    }
}

}  // namespace pictavo::jpeg
