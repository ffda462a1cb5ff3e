// The mountinfo parser and what a file-system type says.

#include "fuzz_support.h"
#include "system/unix/mountinfo_unix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    for (const MountEntry& entry : parseMountInfo(bytes)) {
        isNetworkFileSystem(entry.fsType);
        isPseudoFileSystem(entry.fsType);
    }
    decodeMountField(bytes);
    return 0;
}
