/*
 * Function-local statics build a module from pictavoCameraFormatReaders() once, and keep it in use
 * until exit.
 */
#include "linked_camera_formats.h"

#include "core/pictures/camera_format_readers.h"
#include "core/pictures/camera_formats_module.h"

namespace pictavo::fuzz {

void useLinkedCameraFormats() {
    static CameraFormatsModule linked(pictavoCameraFormatReaders());
    static CameraFormatsModuleInUse inUse(linked);
}

}  // namespace pictavo::fuzz
