#pragma once
// What the picture loader hands back: the decoded picture, or why there is none.

#include <QImage>
#include <QSize>
#include <QString>

#include "system/file_stamp.h"

namespace pictavo {

enum class PictureFailure {
    None,
    NotAPicture,  // the data cannot be read as a picture (also damaged pictures)
    OutOfMemory,  // decoding would exceed the memory budget, or an allocation failed
    Other,        // the file cannot be read at all: vanished, locked, no permission
};

struct Picture {
    QImage image;       // may be smaller than naturalSize (decoded at the size shown)
    QSize naturalSize;  // in pixels, upright (EXIF orientation applied)
    QString path;
    FileStamp stamp;  // the file as it was when the decode began
};

struct PictureResult {
    Picture picture;
    PictureFailure failure = PictureFailure::None;
    QString errorText;  // for Other: the system's own wording ("No such file or directory")

    bool ok() const { return failure == PictureFailure::None; }
};

inline PictureResult failedPicture(const QString& path, PictureFailure failure,
                                   const QString& text) {
    PictureResult result;
    result.picture.path = path;
    result.failure = failure;
    result.errorText = text;
    return result;
}

}  // namespace pictavo
