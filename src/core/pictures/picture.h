#pragma once
// What the picture loader hands back: the decoded picture, or why there is none.

#include <QImage>
#include <QLatin1String>
#include <QSize>
#include <QString>

#include "system/file_stamp.h"

namespace pictavo {

enum class PictureFailure {
    None,
    NotAPicture,  // the data cannot be read as a picture (also damaged pictures)
    OutOfMemory,  // decoding would exceed the memory budget, or an allocation failed
    Other,        // the file cannot be read at all: vanished, locked, no permission
    // The part of the program that reads the file's format is missing, or
    // from another build (errorText says which and why): not the file's fault.
    ReaderNotInstalled,
};

// The loader's own words for why a picture failed, where no library or system
// gives its own (errorText). Plain constants, so that a C library's error can
// carry them too.
namespace failure_text {
inline constexpr QLatin1String kPictureTooLarge("Picture too large");
inline constexpr QLatin1String kOutOfMemory("Out of memory");
inline constexpr QLatin1String kMetafileTooLarge("Metafile too large");
inline constexpr QLatin1String kNotAMetafile("Not a metafile picture");
inline constexpr QLatin1String kDamagedMetafile("Damaged metafile");
inline constexpr QLatin1String kNoPictureSize("No picture size");
inline constexpr QLatin1String kNoPictureData("No picture data");
// The header claims more than the file's bytes can hold.
inline constexpr QLatin1String kDataCutShort("The picture's data is cut short");
}  // namespace failure_text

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
