// Modules of the HEIF and RAW readers as other builds of the program left
// them, for camera_formats_module_test.cpp: the same entry, returning a table
// of another shape, version or layout. A program that calls a reader through
// such a table ends here.

#include <QtGlobal>
#include <cstdlib>

namespace {
[[noreturn]] void calledThroughAStaleTable() { std::abort(); }
}  // namespace

#if defined(PICTAVO_STALE_BEFORE_VERSIONS)

// The table as it was before it carried its version and sizes. The older
// build named it as today's, so its entry has the same type.
namespace pictavo {
struct CameraFormatReaders;
}

struct ReadersBeforeVersions {
    void (*readers[4])();
};

extern "C" Q_DECL_EXPORT const pictavo::CameraFormatReaders* pictavoCameraFormatReaders() {
    static const ReadersBeforeVersions kReaders = {
        {calledThroughAStaleTable, calledThroughAStaleTable, calledThroughAStaleTable,
         calledThroughAStaleTable}};
    return reinterpret_cast<const pictavo::CameraFormatReaders*>(&kReaders);
}

#else

#include "core/pictures/camera_format_readers.h"

namespace {

pictavo::CameraFormatReaders staleReaders() {
    pictavo::CameraFormatReaders readers{};
    readers.version = pictavo::kCameraFormatReadersVersion;
    readers.size = sizeof readers;
    readers.typeSizes = pictavo::passedTypeSizes();
#if defined(PICTAVO_STALE_OTHER_VERSION)
    readers.version += 1;
#elif defined(PICTAVO_STALE_OTHER_TYPES)
    readers.typeSizes += 8;
#endif
    using Heif = decltype(readers.loadHeifPicture);
    readers.loadHeifPicture = reinterpret_cast<Heif>(calledThroughAStaleTable);
    return readers;
}

}  // namespace

extern "C" Q_DECL_EXPORT const pictavo::CameraFormatReaders* pictavoCameraFormatReaders() {
    static const pictavo::CameraFormatReaders kReaders = staleReaders();
    return &kReaders;
}

#endif
