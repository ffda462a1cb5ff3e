#pragma once
// What a picture is loaded for: the file, the size it is shown at and the
// screen's DPI. The display's load and the prefetcher use one request, so a
// prefetched picture is exactly the one the display would have loaded.

#include <QSize>
#include <QString>

namespace pictavo {

struct PictureRequest {
    QString path;
    QSize maxDecodeSize;       // invalid: the natural size (for printing)
    double logicalDpi = 96.0;  // turns a metafile's inches into pixels
    bool operator==(const PictureRequest&) const = default;
};

}  // namespace pictavo
