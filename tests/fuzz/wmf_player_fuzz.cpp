// The WMF player: the header, the natural size, and playing every record onto
// a small picture.

#include "core/pictures/wmf/wmf_player.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pictavo::fuzz::ensureGuiApp();  // text records need the font database
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = pictavo::fuzz::bytesOf(data, size);
    pictavo::wmf::looksLikeWmf(bytes);
    pictavo::wmf::naturalSize(bytes);
    pictavo::wmf::render(bytes, QSize(48, 32));
    return 0;
}
