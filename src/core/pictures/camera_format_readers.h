#pragma once
// The readers of HEIF (HEIC, AVIF) and camera RAW pictures live in a module of
// the program's own, pictavo_camera_formats, which alone links libheif and
// LibRaw: those and the codecs beneath them are loaded the first time such a
// picture is read, not at every start. The module and the program are built
// together, with one compiler and one Qt, so the table below passes the
// program's own types. A module left from another build would be called
// through a table of another shape: the table opens with its version and
// sizes, which the program checks before it calls anything.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <optional>

#include "core/pictures/jpeg/jpeg_stream.h"
#include "core/pictures/picture.h"
#include "core/pictures/picture_request.h"

namespace pictavo {

// A decoder of a JPEG held in memory, lent by the program to the RAW reader
// for the camera's preview: the program's own JPEG decoder, with its worker
// threads and its wait for Qt's plug-ins, serves that preview too (a copy in
// the module would have a pool and a gate of its own).
using JpegInMemoryDecoder = std::optional<QImage> (*)(const jpeg::Stream& stream,
                                                      const QByteArray& bytes, QSize storedTarget);

// The table's version: raised with every change to the table or to what its
// readers promise.
inline constexpr quint32 kCameraFormatReadersVersion = 2;

// The sizes of the program's types the table passes, in one number: a change
// to one of them is a change of the table even where the version was not
// raised.
constexpr quint64 passedTypeSizes() {
    return quint64(sizeof(PictureResult)) | quint64(sizeof(jpeg::Stream)) << 16 |
           quint64(sizeof(QImage)) << 32 | quint64(sizeof(QFile)) << 48;
}

// Each `file` is open for reading. See heif_picture_source.h and
// raw_picture_source.h for what they promise.
struct CameraFormatReaders {
    // First in every version, and read before anything else: the module's
    // kCameraFormatReadersVersion, sizeof(CameraFormatReaders) and
    // passedTypeSizes(). (A module older than these fields returns a table
    // that opens with a function's address, which matches none of them.)
    quint32 version;
    quint32 size;
    quint64 typeSizes;
    std::optional<QSize> (*readHeifNaturalSize)(QFile& file);
    PictureResult (*loadHeifPicture)(QFile& file, QSize maxDecodeSize, DecodeQuality quality);
    std::optional<QSize> (*readRawNaturalSize)(QFile& file);
    PictureResult (*loadRawPicture)(QFile& file, QSize maxDecodeSize, DecodeQuality quality,
                                    JpegInMemoryDecoder decodeJpeg);
};

// The name of the module's one entry, which returns its readers.
inline constexpr char kCameraFormatReadersEntry[] = "pictavoCameraFormatReaders";
using CameraFormatReadersEntry = const CameraFormatReaders* (*)();

}  // namespace pictavo

// The entry itself, defined in the module (and linked directly where a
// program does without the module, as the fuzz targets do).
extern "C" const pictavo::CameraFormatReaders* pictavoCameraFormatReaders();
