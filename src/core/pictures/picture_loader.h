#pragma once
// The one picture loader of the program: file display, slideshow, full
// screen and printing all load through it. Widget-free and safe to call from
// a worker thread.

#include <QSize>
#include <QString>
#include <optional>

#include "core/pictures/picture.h"
#include "core/pictures/picture_request.h"

namespace pictavo {

// Loads the picture in `path`, recognised by its content, not its name:
// BMP, GIF, JPEG, ICO (its first image), PNG, WMF, HEIF (HEIC, AVIF), camera
// RAW and whatever further formats the installed image plug-ins read (TIFF,
// WebP, TGA ...); only the RAW files laid out as TIFF (DNG, CR2, NEF ...) are
// known by their ending. EXIF orientation, or the format's own, is applied,
// and a picture that carries a colour profile is converted to sRGB. The
// picture is decoded no larger than it will be
// shown: to fit `maxDecodeSize` with its aspect kept and never enlarged; an
// invalid `maxDecodeSize` decodes at the natural size. `logicalDpi` turns a
// metafile's inches into pixels. `quality` says whether the screen's quick
// routes may serve (see DecodeQuality).
PictureResult loadPicture(const QString& path, QSize maxDecodeSize = QSize(),
                          double logicalDpi = 96.0, DecodeQuality quality = DecodeQuality::Screen);
// The same, for a request: the display and the prefetcher load this way.
inline PictureResult loadPicture(const PictureRequest& request) {
    return loadPicture(request.path, request.maxDecodeSize, request.logicalDpi, request.quality);
}

// The natural size in pixels, upright, from the file's header alone; empty
// when the file cannot be read as a picture.
std::optional<QSize> readNaturalSize(const QString& path, double logicalDpi = 96.0);

// The system's own words for why `path` cannot be opened for reading ("No
// such file or directory", "Is a directory"), or "Not a file" for a pipe or
// device; empty when it can.
QString openFailureText(const QString& path);

}  // namespace pictavo
