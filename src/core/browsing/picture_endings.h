#pragma once
// The endings of the pictures the picture viewer reads beyond the built-in
// patterns: the lossless and web formats, the phone formats and camera RAW.
// The viewer itself tells a file's format from its first bytes; these lists
// are for the places that only have a name: the move off a card, the
// command line, a drop and the desktop entry's MIME types.

#include <QString>
#include <QStringList>

namespace pictavo {

// Camera RAW files laid out as TIFF, told from a plain TIFF by their ending.
inline const QStringList kTiffCameraRawEndings = {
    "dng", "cr2", "nef", "nrw", "arw", "srf", "sr2", "pef", "srw", "3fr",
    "erf", "kdc", "dcr", "mef", "mos", "iiq", "rwl", "raw", "orf", "rw2"};

// Every camera RAW ending the viewer reads (TIFF-based ones, then the
// formats told by their own header).
inline const QStringList kCameraRawEndings = kTiffCameraRawEndings + QStringList{"cr3", "raf"};

// Pictures the viewer reads beyond "*.bmp;*.gif;*.wmf;*.jpg;*.jpeg;*.ico",
// lower case, without the dot.
inline const QStringList kReadablePictureEndings =
    QStringList{"png", "tif", "tiff", "webp", "heic", "heif", "avif"} + kCameraRawEndings;

// True when the file name's ending (any letter case) is one of
// kReadablePictureEndings.
bool hasReadablePictureEnding(const QString& fileName);

// kReadablePictureEndings as a file pattern: "*.png;*.tif;...".
QString readablePicturesPattern();

}  // namespace pictavo
