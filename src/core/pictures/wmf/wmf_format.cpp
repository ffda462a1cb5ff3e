/*
 * Parses a metafile's opening headers and walks its records. readHeader accepts an optional
 * 22-byte placeable header, taking its bounds and units per inch from it, and then requires the
 * 18-byte standard header. That header gives the object count and where the records start.
 * RecordReader steps through the records by their word counts, with bounds checks and a record
 * limit. recordsWellFormed runs it to the end to tell a sound file from a damaged one. The last
 * two functions sort function codes into drawing and object-creating ones.
 */
#include "core/pictures/wmf/wmf_format.h"

#include "core/pictures/wmf/wmf_limits.h"

namespace pictavo::wmf::detail {

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kMetaHeaderSize = 18;

// The 18-byte META_HEADER: type 1 (memory) or 2 (disk), a header of 9 words,
// version 1.0 or 3.0.
bool metaHeaderAt(const uchar* p, qsizetype left) {
    if (left < kMetaHeaderSize) return false;
    const quint16 type = u16At(p);
    const quint16 headerWords = u16At(p + 2);
    const quint16 version = u16At(p + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

}  // namespace

std::optional<Header> readHeader(const QByteArray& data) {
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    Header h;
    qsizetype meta = 0;
    // A placeable header is known by its 32-bit key at the start; with one, the file must hold
    // both headers, 40 bytes.
    if (n >= 4 && u32At(p) == kPlaceableKey) {
        if (n < kPlaceableSize + kMetaHeaderSize) return std::nullopt;
        h.placeable = true;
        // Bounds are signed 16-bit and are kept as given, so a rectangle written right to left has
        // a negative width.
        const int left = s16At(p + 6), top = s16At(p + 8);
        const int right = s16At(p + 10), bottom = s16At(p + 12);
        h.bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
        h.unitsPerInch = u16At(p + 14);
        meta = kPlaceableSize;
    }
    if (!metaHeaderAt(p + meta, n - meta)) return std::nullopt;
    // The object count is the word at offset 10 of the standard header.
    h.objectCount = u16At(p + meta + 10);
    h.recordsStart = meta + kMetaHeaderSize;
    return h;
}

RecordReader::RecordReader(const QByteArray& data, qsizetype start)
    : data_(reinterpret_cast<const uchar*>(data.constData())), size_(data.size()), pos_(start) {
    // A start outside the data fails at once, so next() returns false without reading.
    if (pos_ < 0 || pos_ > size_) {
        failed_ = true;
        done_ = true;
    }
}

bool RecordReader::next(Record& record) {
    if (done_) return false;
    const qsizetype left = size_ - pos_;
    if (left < 6) {  // the end, or a tail too short for a record
        done_ = true;
        return false;
    }
    // A record opens with its size in 16-bit words, its own 6-byte header included, followed by
    // its function.
    const quint32 words = u32At(data_ + pos_);
    const quint16 function = u16At(data_ + pos_ + 4);
    // Under three words a record cannot hold its own header, so the walk ends. The end is clean
    // when only zeros follow and a failure otherwise.
    if (words < 3) {
        // Some writers pad the file with zeros after the last record.
        bool zeros = true;
        for (qsizetype i = pos_; i < size_ && zeros; ++i) zeros = data_[i] == 0;
        failed_ = !zeros;
        done_ = true;
        return false;
    }
    // The size must fit in what is left: 20 bytes left allows at most 10 words. The counter caps
    // the walk on a file of many small records.
    if (qint64(words) > left / 2 || ++count_ > limits::kMaxRecords) {
        failed_ = true;
        done_ = true;
        return false;
    }
    // EOF ends the walk cleanly and is not handed out as a record.
    if (function == EOF_) {
        done_ = true;
        return false;
    }
    record.function = function;
    record.params = data_ + pos_ + 6;
    // The parameters are what follows the 6-byte header, so a 3-word record has none.
    record.size = qsizetype(words) * 2 - 6;
    record.recordWords = words;
    pos_ += qsizetype(words) * 2;
    return true;
}

// Walks every record without using any. failed() is set by a start outside the data, a record that
// overruns it, a non-zero tail, or passing the record limit.
bool recordsWellFormed(const QByteArray& data, qsizetype start) {
    RecordReader reader(data, start);
    Record r;
    while (reader.next(r)) {
    }
    return !reader.failed();
}

// The functions counted as drawing; any other code, state setters included, gives false.
bool isDrawingRecord(quint16 function) {
    switch (function) {
        case LINETO:
        case POLYLINE:
        case POLYGON:
        case POLYPOLYGON:
        case RECTANGLE:
        case ROUNDRECT:
        case ELLIPSE:
        case ARC:
        case PIE:
        case CHORD:
        case TEXTOUT:
        case EXTTEXTOUT:
        case SETPIXEL:
        case PATBLT:
        case BITBLT:
        case STRETCHBLT:
        case DIBBITBLT:
        case DIBSTRETCHBLT:
        case STRETCHDIB:
        case SETDIBTODEV:
        case FILLREGION:
        case PAINTREGION:
        case FRAMEREGION:
        case INVERTREGION:
        case FLOODFILL:
        case EXTFLOODFILL:
            return true;
        default:
            return false;
    }
}

// The functions that create an object; any other code gives false.
bool createsObject(quint16 function) {
    switch (function) {
        case CREATEPENINDIRECT:
        case CREATEBRUSHINDIRECT:
        case CREATEFONTINDIRECT:
        case CREATEPALETTE:
        case CREATEPATTERNBRUSH:
        case DIBCREATEPATTERNBRUSH:
        case CREATEREGION:
        case CREATEBITMAPINDIRECT:
        case CREATEBITMAP:
        case CREATEBRUSH:
            return true;
        default:
            return false;
    }
}

}  // namespace pictavo::wmf::detail
