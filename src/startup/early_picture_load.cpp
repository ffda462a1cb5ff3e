/*
 * Returns the load that should be running for the command line and hands any decode that no longer
 * matches back in superseded, so the caller decides when it ends; a matching earlier decode is
 * returned untouched rather than restarted.
 */
#include "startup/early_picture_load.h"

#include "core/display/file_display.h"
#include "core/pictures/decode_cores.h"
#include "core/pictures/picture_loader.h"
#include "startup/command_line.h"

namespace pictavo {

EarlyPictureLoad StartEarlyPictureLoad(const QString& commandLine, EarlyPictureLoad earlier,
                                       bool withUserTypes) {
    const std::optional<QString> picture = CommandLinePicturePath(commandLine, withUserTypes);
    if (!picture) {
        EarlyPictureLoad none;
        none.superseded = std::move(earlier.decode);
        return none;
    }
    const PictureRequest request = FileDisplay::fittedRequest(*picture);
    // An identical request keeps the running decode instead of starting it again.
    if (earlier.decode && earlier.request == request) return earlier;

    EarlyPictureLoad load;
    load.request = request;
    // The interface thread builds the windows meanwhile: the decode leaves it
    // a core of its own.
    load.decode = std::make_unique<PicturePrefetcher>([](const PictureRequest& shown) {
        const SpareOneCore interfaceCore;
        return loadPicture(shown);
    });
    load.decode->prefetch(request);
    load.superseded = std::move(earlier.decode);
    return load;
}

}  // namespace pictavo
