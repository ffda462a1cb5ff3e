/*
 * Walks a JPEG's marker segments from SOI and fills a Stream: the frame header, Huffman and
 * quantization tables and restart interval for decoding, plus JFIF, EXIF orientation and
 * thumbnail, MPF images, ICC chunks and the Adobe transform. The walk ends at the first SOS,
 * recording where the entropy-coded data begins. It also ends early at EOI or at a segment cut
 * short, and still yields a Stream if a frame was read. A segment that fails to parse, or no frame
 * at all, gives nothing.
 */
#include "core/pictures/jpeg/jpeg_stream.h"

#include <QtEndian>
#include <cstring>

#include "core/pictures/exif_orientation.h"
#include "core/pictures/jpeg/jpeg_icc_profile.h"

namespace pictavo::jpeg {

namespace {

enum Marker : uchar {
    SOF0 = 0xC0, SOF1 = 0xC1, SOF2 = 0xC2, SOF15 = 0xCF, DHT = 0xC4, JPG = 0xC8, DAC = 0xCC,
    RST0 = 0xD0, RST7 = 0xD7, SOI = 0xD8, EOI = 0xD9, SOS = 0xDA, DQT = 0xDB, DRI = 0xDD,
    APP0 = 0xE0, APP1 = 0xE1, APP2 = 0xE2, APP14 = 0xEE, TEM = 0x01,
};

bool isFrameMarker(uchar marker)
{
    // The SOF0 to SOF15 range also holds DHT, JPG and DAC, which are not frame headers.
    return marker >= SOF0 && marker <= SOF15 && marker != DHT && marker != JPG && marker != DAC;
}

bool readFrame(const uchar* p, qsizetype length, uchar marker, Stream& stream)
{
    // Precision, height, width and component count take 6 bytes, then 3 per component, so 3
    // components need 15.
    if (length < 6)
        return false;
    stream.precision = p[0];
    stream.height = qFromBigEndian<quint16>(p + 1);
    stream.width = qFromBigEndian<quint16>(p + 3);
    const int count = p[5];
    if (count < 1 || length < 6 + 3 * count || stream.width == 0 || stream.height == 0)
        return false;
    stream.baselineHuffman = (marker == SOF0 || marker == SOF1);
    stream.progressiveHuffman = marker == SOF2;
    stream.components.clear();
    for (int i = 0; i < count; ++i) {
        const uchar* c = p + 6 + 3 * i;
        Component component;
        component.id = c[0];
        // Sampling factors are packed as nibbles: byte 0x21 gives h 2, v 1.
        component.h = c[1] >> 4;
        component.v = c[1] & 15;
        component.quantTable = c[2];
        if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4
            || component.quantTable > 3)
            return false;
        stream.components.push_back(component);
    }
    return true;
}

bool readHuffmanTables(const uchar* p, qsizetype length, Stream& stream)
{
    qsizetype at = 0;
    while (at < length) {
        // Each table is a class/id byte plus 16 length counts, then its symbols. One segment can
        // hold several tables, and a later table of the same class and id replaces the earlier
        // one.
        if (length - at < 17)
            return false;
        const int tableClass = p[at] >> 4;
        const int id = p[at] & 15;
        if (tableClass > 1 || id > 3)
            return false;
        HuffmanTable table;
        int total = 0;
        for (int l = 1; l <= 16; ++l) {
            table.counts[l] = p[at + l];
            total += table.counts[l];
        }
        at += 17;
        if (total > 256 || length - at < total)
            return false;
        table.symbols.assign(p + at, p + at + total);
        table.defined = true;
        at += total;
        (tableClass == 0 ? stream.dcTables : stream.acTables)[id] = std::move(table);
    }
    return true;
}

bool readQuantTables(const uchar* p, qsizetype length, Stream& stream)
{
    qsizetype at = 0;
    while (at < length) {
        // The high nibble picks 8-bit entries (64 bytes) or big-endian 16-bit entries (128 bytes)
        // after the one header byte, so an 8-bit table uses 65 bytes.
        const int wide = p[at] >> 4;
        const int id = p[at] & 15;
        const qsizetype bytes = wide ? 128 : 64;
        if (wide > 1 || id > 3 || length - at - 1 < bytes)
            return false;
        for (int i = 0; i < 64; ++i)
            stream.quant[id][i] = wide ? qFromBigEndian<quint16>(p + at + 1 + 2 * i) : p[at + 1 + i];
        stream.quantDefined[id] = true;
        at += 1 + bytes;
    }
    return true;
}

bool readScan(const uchar* p, qsizetype length, Stream& stream)
{
    if (length < 1)
        return false;
    const int count = p[0];
    // After the 2 bytes per component come 3 more bytes that must be present but are not read.
    if (length < 1 + 2 * count + 3)
        return false;
    stream.scanComponents.clear();
    for (int i = 0; i < count; ++i) {
        const uchar* s = p + 1 + 2 * i;
        for (int c = 0; c < int(stream.components.size()); ++c) {
            Component& component = stream.components[c];
            if (component.id != s[0])
                continue;
            // Table choices are stored on the frame's component, so each one holds what the latest
            // scan header read gave it.
            component.dcTable = s[1] >> 4;
            component.acTable = s[1] & 15;
            if (component.dcTable > 3 || component.acTable > 3)
                return false;
            stream.scanComponents.push_back(c);
            break;
        }
    }
    // An id with no matching frame component is not added, so this count check rejects it.
    return int(stream.scanComponents.size()) == count;
}

}  // namespace

std::optional<Stream> readStream(const uchar* data, qsizetype size)
{
    if (size < 4 || data[0] != 0xFF || data[1] != SOI)
        return std::nullopt;
    Stream stream;
    IccProfileChunks iccChunks;
    bool haveFrame = false;
    qsizetype at = 2;
    while (at < size) {
        // Any byte other than 0xFF where a segment should start fails the read.
        if (data[at] != 0xFF)
            return std::nullopt;
        // Fill bytes of 0xFF before a marker are skipped.
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size)
            break;
        const uchar marker = data[at++];
        if (marker == TEM || (marker >= RST0 && marker <= RST7) || marker == SOI)
            continue;
        if (marker == EOI)
            break;
        if (size - at < 2)
            break;
        const qsizetype length = qFromBigEndian<quint16>(data + at);
        // A length below 2 or past the data stops the walk without failing.
        if (length < 2 || size - at < length)
            break;
        const uchar* payload = data + at + 2;
        const qsizetype payloadLength = length - 2;
        // Moving past the segment before dispatch leaves `at` on the entropy-coded data that
        // follows SOS.
        at += length;

        bool ok = true;
        if (isFrameMarker(marker)) {
            ok = readFrame(payload, payloadLength, marker, stream);
            haveFrame = ok;
        } else if (marker == DHT) {
            ok = readHuffmanTables(payload, payloadLength, stream);
        } else if (marker == DQT) {
            ok = readQuantTables(payload, payloadLength, stream);
        } else if (marker == DRI) {
            ok = payloadLength >= 2;
            if (ok)
                stream.restartInterval = qFromBigEndian<quint16>(payload);
        } else if (marker == APP0) {
            stream.jfif = payloadLength >= 5 && std::memcmp(payload, "JFIF\0", 5) == 0;
        } else if (marker == APP1) {
            // Read only while still 1, so the first APP1 giving another orientation wins.
            if (stream.orientation == 1)
                stream.orientation = exifOrientation(payload, payloadLength);
            addExifThumbnail(payload, payloadLength, payload - data, stream.embedded);
        } else if (marker == APP2) {
            addMpfImages(payload, payloadLength, payload - data, stream.embedded);
            iccChunks.add(payload, payloadLength);
        } else if (marker == APP14) {
            if (payloadLength >= 12 && std::memcmp(payload, "Adobe", 5) == 0)
                stream.adobeTransform = payload[11];
        } else if (marker == SOS) {
            // A scan before any frame header fails the whole read.
            ok = haveFrame && readScan(payload, payloadLength, stream);
            if (ok)
                stream.scanOffset = at;
            break;
        }
        if (!ok)
            return std::nullopt;
    }
    // For example, an EOI or a truncated segment before any SOF.
    if (!haveFrame)
        return std::nullopt;
    stream.iccProfile = iccChunks.joined();
    return stream;
}

}  // namespace pictavo::jpeg
