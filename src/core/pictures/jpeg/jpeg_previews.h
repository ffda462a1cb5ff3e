#pragma once
// The pictures a camera stores in a JPEG beside the main one: the thumbnail
// of the EXIF data and the further images of an MPF segment (a large
// preview, after the main image's end). A picture shown smaller than its
// natural size can be decoded from one of them in a fraction of the time.

#include <QtGlobal>
#include <vector>

namespace pictavo::jpeg {

// A byte range of the file that should hold a JPEG of its own.
struct EmbeddedPicture {
    qint64 offset = 0;
    qint64 size = 0;
    bool operator==(const EmbeddedPicture&) const = default;
};

// The EXIF thumbnail of an APP1 payload that starts at `payloadOffset` of the
// file, added to `found` when it has one.
void addExifThumbnail(const uchar* payload, qsizetype size, qint64 payloadOffset,
                      std::vector<EmbeddedPicture>& found);

// The previews ("large thumbnails") among the first entries of an MPF (APP2)
// index whose payload starts at `payloadOffset` of the file, added to `found`.
void addMpfImages(const uchar* payload, qsizetype size, qint64 payloadOffset,
                  std::vector<EmbeddedPicture>& found);

}  // namespace pictavo::jpeg
