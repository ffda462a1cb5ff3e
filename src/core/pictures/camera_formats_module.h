#pragma once
// Opens the module of the HEIF and camera RAW readers (camera_format_readers.h)
// the first time a picture of those formats is read, once whichever thread
// asks first (the display, the read-ahead and the decoder pool all load), and
// keeps it open for the program's life. A module that cannot be used
// (missing, damaged, or from another build, whose table has another shape)
// leaves those pictures failing as PictureFailure::ReaderNotInstalled with
// the reason, and the rest of the program as it was.

#include <QString>
#include <mutex>

#include "core/pictures/camera_format_readers.h"

namespace pictavo {

class CameraFormatsModule {
public:
    // The module file at `path`, a full path: never searched for on the
    // library path.
    explicit CameraFormatsModule(QString path);
    // Readers linked into the program itself (checked as a module's are).
    explicit CameraFormatsModule(const CameraFormatReaders* linked);

    // Null when the module cannot be used; failureText() then says why.
    const CameraFormatReaders* readers();
    QString failureText();

private:
    void open();
    // Takes `readers`, which `source` gave, when their table fits this program.
    void accept(const CameraFormatReaders* readers, const QString& source);

    QString path_;
    std::once_flag opened_;
    const CameraFormatReaders* readers_ = nullptr;
    QString failureText_;
};

// The module the picture loader reads with: the program's own, beside the
// program's file, unless a CameraFormatsModuleInUse put another in its place.
CameraFormatsModule& cameraFormatsModule();

// While one lives, the loader reads through `module` in place of the
// program's (tests, fuzz targets). Made and ended while no picture loads.
class CameraFormatsModuleInUse {
public:
    explicit CameraFormatsModuleInUse(CameraFormatsModule& module);
    ~CameraFormatsModuleInUse();
    CameraFormatsModuleInUse(const CameraFormatsModuleInUse&) = delete;
    CameraFormatsModuleInUse& operator=(const CameraFormatsModuleInUse&) = delete;

private:
    CameraFormatsModule* previous_;
};

}  // namespace pictavo
