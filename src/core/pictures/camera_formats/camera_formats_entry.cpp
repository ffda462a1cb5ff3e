// The one symbol the module exports: everything else in it stays hidden, so
// the module's copies of the program's small helpers never stand in for the
// program's own, nor the program's for the module's.

#include <QtGlobal>

#include "core/pictures/camera_format_readers.h"
#include "core/pictures/camera_formats/heif_picture_source.h"
#include "core/pictures/camera_formats/raw_picture_source.h"

extern "C" Q_DECL_EXPORT const pictavo::CameraFormatReaders* pictavoCameraFormatReaders() {
    static constexpr pictavo::CameraFormatReaders kReaders = {
        pictavo::kCameraFormatReadersVersion,
        sizeof(pictavo::CameraFormatReaders),
        pictavo::passedTypeSizes(),
        pictavo::readHeifNaturalSize,
        pictavo::loadHeifPicture,
        pictavo::readRawNaturalSize,
        pictavo::loadRawPicture,
    };
    return &kReaders;
}
