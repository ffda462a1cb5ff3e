#pragma once
// What a picture is loaded for: the file, the size it is shown at and the
// screen's DPI. The display's load and the prefetcher use one request, so a
// prefetched picture is exactly the one the display would have loaded.

#include <QSize>
#include <QString>

namespace pictavo {

// What a picture is decoded for. For the screen a camera photo may come from
// the preview embedded in it, or from its quick eighth; a print always comes
// from the main image's own pixels, decoded whole: an embedded preview is
// recompressed, and stale once the photo was edited and the preview kept.
enum class DecodeQuality { Screen, Full };

struct PictureRequest {
    QString path;
    QSize maxDecodeSize;       // invalid: the natural size
    double logicalDpi = 96.0;  // turns a metafile's inches into pixels
    DecodeQuality quality = DecodeQuality::Screen;
    bool operator==(const PictureRequest&) const = default;
};

}  // namespace pictavo
