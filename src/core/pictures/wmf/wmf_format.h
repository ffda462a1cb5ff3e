#pragma once
// The byte layout of a Windows Metafile: little-endian readers, the two
// headers, and a bounded walk over the records. Nothing here draws.

#include <QByteArray>
#include <QRectF>
#include <QtGlobal>
#include <optional>

namespace pictavo::wmf::detail {

inline quint16 u16At(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
inline qint16 s16At(const uchar* p) { return qint16(u16At(p)); }
inline quint32 u32At(const uchar* p) {
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
inline qint32 s32At(const uchar* p) { return qint32(u32At(p)); }

// One record: its function and its parameter bytes (the record less its
// six-byte size-and-function prefix). Word reads past the end give 0, so a
// handler that checked words() first never reads outside the record.
struct Record {
    quint16 function = 0;
    const uchar* params = nullptr;
    qsizetype size = 0;         // bytes
    qsizetype recordWords = 0;  // the record's own size field, prefix included

    qsizetype words() const { return size / 2; }
    quint16 u(qsizetype i) const { return i >= 0 && i < words() ? u16At(params + 2 * i) : 0; }
    qint16 s(qsizetype i) const { return qint16(u(i)); }
    quint32 u32(qsizetype i) const { return quint32(u(i)) | (quint32(u(i + 1)) << 16); }
    // The bytes from word i to the end of the record (empty past the end).
    const uchar* bytesFrom(qsizetype i) const { return params + 2 * i; }
    qsizetype bytesLeftFrom(qsizetype i) const {
        return i >= 0 && 2 * i <= size ? size - 2 * i : 0;
    }
};

// The rectangle between two corners that a record gives, whichever way round.
inline QRectF rectOf(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
}

struct Header {
    bool placeable = false;
    QRectF bounds;         // placeable: the picture's frame in logical units, as written
    int unitsPerInch = 0;  // placeable: logical units an inch
    qsizetype recordsStart = 0;
    int objectCount = 0;  // the object-table size the header declares
};

// The headers alone; empty when the data does not start like a WMF picture.
std::optional<Header> readHeader(const QByteArray& data);

// Walks the records from `start`. A record whose size is below the 3-word
// minimum or runs past the end of the data, or a walk past the record limit,
// stops the walk as failed. The walk ends without failure at the EOF record,
// at the end of the data, or at a tail of zero bytes or of fewer bytes than a
// record prefix.
class RecordReader {
public:
    RecordReader(const QByteArray& data, qsizetype start);
    bool next(Record& record);  // false at the end or on failure
    bool failed() const { return failed_; }
    qsizetype count() const { return count_; }

private:
    const uchar* data_;
    qsizetype size_;
    qsizetype pos_;
    qsizetype count_ = 0;
    bool failed_ = false;
    bool done_ = false;
};

// True when every record from `start` is well formed (see RecordReader).
bool recordsWellFormed(const QByteArray& data, qsizetype start);

// Record functions (the low byte names the function, the high byte is the
// parameter size hint the format carries).
enum Fn : quint16 {
    EOF_ = 0x0000,
    REALIZEPALETTE = 0x0035,
    SETPALENTRIES = 0x0037,
    SETBKMODE = 0x0102,
    SETMAPMODE = 0x0103,
    SETROP2 = 0x0104,
    SETRELABS = 0x0105,
    SETPOLYFILLMODE = 0x0106,
    SETSTRETCHBLTMODE = 0x0107,
    SETTEXTCHAREXTRA = 0x0108,
    RESTOREDC = 0x0127,
    INVERTREGION = 0x012A,
    PAINTREGION = 0x012B,
    SELECTCLIPREGION = 0x012C,
    SELECTOBJECT = 0x012D,
    SETTEXTALIGN = 0x012E,
    RESIZEPALETTE = 0x0139,
    DIBCREATEPATTERNBRUSH = 0x0142,
    SETLAYOUT = 0x0149,
    DELETEOBJECT = 0x01F0,
    CREATEPATTERNBRUSH = 0x01F9,
    SETBKCOLOR = 0x0201,
    SETTEXTCOLOR = 0x0209,
    SETTEXTJUSTIFICATION = 0x020A,
    SETWINDOWORG = 0x020B,
    SETWINDOWEXT = 0x020C,
    SETVIEWPORTORG = 0x020D,
    SETVIEWPORTEXT = 0x020E,
    OFFSETWINDOWORG = 0x020F,
    OFFSETVIEWPORTORG = 0x0211,
    LINETO = 0x0213,
    MOVETO = 0x0214,
    OFFSETCLIPRGN = 0x0220,
    FILLREGION = 0x0228,
    SETMAPPERFLAGS = 0x0231,
    SELECTPALETTE = 0x0234,
    CREATEPENINDIRECT = 0x02FA,
    CREATEFONTINDIRECT = 0x02FB,
    CREATEBRUSHINDIRECT = 0x02FC,
    CREATEBITMAPINDIRECT = 0x02FD,
    POLYGON = 0x0324,
    POLYLINE = 0x0325,
    SCALEWINDOWEXT = 0x0410,
    SCALEVIEWPORTEXT = 0x0412,
    EXCLUDECLIPRECT = 0x0415,
    INTERSECTCLIPRECT = 0x0416,
    ELLIPSE = 0x0418,
    FLOODFILL = 0x0419,
    RECTANGLE = 0x041B,
    SETPIXEL = 0x041F,
    FRAMEREGION = 0x0429,
    ANIMATEPALETTE = 0x0436,
    TEXTOUT = 0x0521,
    POLYPOLYGON = 0x0538,
    EXTFLOODFILL = 0x0548,
    ROUNDRECT = 0x061C,
    PATBLT = 0x061D,
    ESCAPE = 0x0626,
    CREATEREGION = 0x06FF,
    CREATEBITMAP = 0x06FE,
    ARC = 0x0817,
    PIE = 0x081A,
    CHORD = 0x0830,
    BITBLT = 0x0922,
    DIBBITBLT = 0x0940,
    EXTTEXTOUT = 0x0A32,
    STRETCHBLT = 0x0B23,
    DIBSTRETCHBLT = 0x0B41,
    SETDIBTODEV = 0x0D33,
    STRETCHDIB = 0x0F43,
    SAVEDC = 0x001E,
    CREATEPALETTE = 0x00F7,
    CREATEBRUSH = 0x00F8,
};

// True for the records that put something on the picture.
bool isDrawingRecord(quint16 function);
// True for the records that take a slot of the object table.
bool createsObject(quint16 function);

}  // namespace pictavo::wmf::detail
