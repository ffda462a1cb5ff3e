#pragma once
// The decode of the picture named on the command line, started on a worker
// before the program's windows are built, and even before Qt's own start-up,
// so that the two overlap. The main window's file display takes it over.

#include <QString>
#include <memory>

#include "core/pictures/picture_prefetch.h"
#include "core/pictures/picture_request.h"

namespace pictavo {

struct EarlyPictureLoad {
    PictureRequest request;
    std::unique_ptr<PicturePrefetcher> decode;  // empty: nothing to decode
    // An earlier decode for another request, left to end on its own rather
    // than waited for.
    std::unique_ptr<PicturePrefetcher> superseded;
};

// Starts decoding the picture that opening `commandLine` shows fitted into
// the picture area. `earlier` is kept when it decodes exactly that request.
// Without `withUserTypes` only the built-in types and the formats the viewer
// reads count (before the settings can be read); without an application the picture area is taken at 96 DPI.
EarlyPictureLoad StartEarlyPictureLoad(const QString& commandLine, EarlyPictureLoad earlier = {},
                                       bool withUserTypes = true);

}  // namespace pictavo
