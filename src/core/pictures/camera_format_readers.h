#pragma once
// The readers of HEIF (HEIC, AVIF) and camera RAW pictures live in a module of
// the program's own, pictavo_camera_formats, which alone links libheif and
// LibRaw: those and the codecs beneath them are loaded the first time such a
// picture is read, not at every start. The module and the program are built
// together, with one compiler and one Qt, so the table below passes the
// program's own types.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSize>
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

// Each `file` is open for reading. See heif_picture_source.h and
// raw_picture_source.h for what they promise.
struct CameraFormatReaders {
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
