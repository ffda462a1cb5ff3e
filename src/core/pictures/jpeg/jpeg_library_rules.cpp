/*
 * Checks the two parts of a JPEG that the image library reads outside the entropy-coded data: the
 * segments from the start marker to the scan, and the bytes after the scan. The header walk skips
 * fill bytes before each marker, checks the frame and scan lengths against their component counts,
 * and accepts only tables, restart intervals, application data and comments. The end walk searches
 * for 0xFF bytes and accepts stuffed zeros, restart markers, application data and comments up to
 * the end marker.
 */
#include "core/pictures/jpeg/jpeg_library_rules.h"

#include <cstring>

namespace pictavo::jpeg {

namespace {

enum Marker : uchar {
    SOF0 = 0xC0,
    SOF1 = 0xC1,
    DHT = 0xC4,
    RST0 = 0xD0,
    RST7 = 0xD7,
    SOI = 0xD8,
    EOI = 0xD9,
    SOS = 0xDA,
    DQT = 0xDB,
    DRI = 0xDD,
    APP0 = 0xE0,
    APP15 = 0xEF,
    COM = 0xFE,
    TEM = 0x01,
};

bool isParameterless(uchar marker) { return marker == TEM || (marker >= RST0 && marker <= RST7); }
bool isSkipped(uchar marker) { return (marker >= APP0 && marker <= APP15) || marker == COM; }
int lengthAt(const uchar* p) { return p[0] << 8 | p[1]; }

}  // namespace

bool headerAsTheLibraryReadsIt(const uchar* data, qsizetype scanOffset) {
    // Our stream reader found the scan, so every segment before it lies
    // whole in the data.
    qsizetype at = 2;
    bool frame = false;
    while (at < scanOffset) {
        if (data[at] != 0xFF) return false;
        while (data[at] == 0xFF) ++at;
        const uchar marker = data[at++];
        if (isParameterless(marker)) continue;
        const int length = lengthAt(data + at);
        const uchar* payload = data + at + 2;
        if (marker == SOF0 || marker == SOF1) {
            // A frame holds 8 bytes plus 3 per component, and payload[5] is the component count,
            // so 3 components need length 17; a second frame fails.
            if (frame || length != 8 + 3 * payload[5]) return false;
            frame = true;
        } else if (marker == SOS) {
            // The scan must follow a frame and hold 6 bytes plus 2 per component (payload[0]), so
            // 12 for three components. It must also end exactly at scanOffset, leaving no stray
            // bytes.
            return frame && length == 6 + 2 * payload[0] && at + length == scanOffset;
        } else if (marker == DRI) {
            if (length != 4) return false;
        } else if (marker != DQT && marker != DHT && !isSkipped(marker)) {
            return false;
        }
        at += length;
    }
    // Reaching scanOffset without a scan segment fails.
    return false;
}

bool endAsTheLibraryReadsIt(const uchar* p, const uchar* end) {
    while (p < end) {
        p = static_cast<const uchar*>(std::memchr(p, 0xFF, size_t(end - p)));
        if (!p) return true;
        while (p < end && *p == 0xFF) ++p;  // fill bytes before a marker
        if (p == end) return true;
        const uchar marker = *p++;
        if (marker == 0x00 || isParameterless(marker)) continue;  // a stuffed zero, or no segment
        if (marker == EOI) return true;
        if (!isSkipped(marker)) return false;
        // A segment length cut off by the data's end counts as reaching the end, the same as a
        // missing end marker.
        if (end - p < 2) return true;
        p += lengthAt(p);
    }
    return true;
}

}  // namespace pictavo::jpeg
