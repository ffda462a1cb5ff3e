/*
 * Plays the records that build objects into the shared object table, those that select or delete
 * them, and the palette records. Each create handler adds an object even when its record is too
 * short to read, leaving defaults, so slot numbers stay in step with the file's later SelectObject
 * and DeleteObject indexes. Selecting assigns the object into the device context, so deleting it
 * afterwards leaves the selection in force.
 */
#include "core/pictures/wmf/wmf_object_records.h"

#include <algorithm>
#include <cmath>

#include "core/pictures/wmf/wmf_limits.h"
#include "core/pictures/wmf/wmf_raster.h"
#include "core/pictures/wmf/wmf_regions.h"
#include "core/pictures/wmf/wmf_text.h"

namespace pictavo::wmf::detail {

namespace {

// A PALETTEENTRY: red, green, blue and flags.
QRgb paletteEntry(quint32 e) {
    return qRgb(int(e & 0xFF), int((e >> 8) & 0xFF), int((e >> 16) & 0xFF));
}

}  // namespace

void createPen(PlayState& s, const Record& r) {
    PenDef pen;
    if (r.words() >= 5) {
        // Word 2 is skipped; the colour takes words 3 and 4.
        pen.style = r.u(0);
        pen.width = std::abs(r.s(1));
        pen.color = s.dc.color(r.u32(3));
    }
    s.objects.add(pen);
}

void createBrush(PlayState& s, const Record& r) {
    BrushDef brush;
    if (r.words() >= 3) {
        brush.style = r.u(0);
        brush.color = s.dc.color(r.u32(1));
        brush.hatch = r.u(3);
    }
    s.objects.add(brush);
}

void createDibPatternBrush(PlayState& s, const Record& r) {
    BrushDef brush;
    brush.style = BS_DIBPATTERNPT;
    // A BS_PATTERN brush carries an old device-dependent bitmap: not decoded,
    // the brush paints nothing.
    if (r.words() >= 2 && r.u(0) != BS_PATTERN) brush.pattern = recordBitmap(s, r, 2, r.u(1) == 1);
    if (!brush.pattern.isNull() && !s.canvas.measuring()) {
        // Tiles in device pixels, whatever the painter's scale.
        brush.pattern.setDevicePixelRatio(1.0 / s.canvas.pixel());
    }
    s.objects.add(brush);
}

void createFont(PlayState& s, const Record& r) {
    FontDef font;
    if (r.words() >= 9) {
        // Word 3 is skipped, and word 7 and the low byte of word 8 are not kept.
        font.height = r.s(0);
        font.width = r.s(1);
        font.escapement = r.s(2);
        font.weight = r.s(4);
        font.italic = (r.u(5) & 0xFF) != 0;
        font.underline = (r.u(5) >> 8) != 0;
        font.strikeOut = (r.u(6) & 0xFF) != 0;
        font.charset = quint8(r.u(6) >> 8);
        font.pitchAndFamily = quint8(r.u(8) >> 8);
        const uchar* face = r.bytesFrom(9);
        // The face name starts at word 9 and takes at most 32 bytes, ending early at the first
        // zero byte or where the record ends.
        const qsizetype room = std::min<qsizetype>(32, r.bytesLeftFrom(9));
        qsizetype length = 0;
        while (length < room && face[length] != 0) ++length;
        font.face = decodeText(QByteArray(reinterpret_cast<const char*>(face), length), 0);
    }
    s.objects.add(font);
}

void createPalette(PlayState& s, const Record& r) {
    PaletteDef palette;
    if (r.words() >= 2) {
        // Word 1 is the entry count, clamped to the four-byte entries the record holds: a 10-word
        // record declaring 100 entries yields 4.
        const qsizetype count = std::min<qsizetype>(r.u(1), (r.words() - 2) / 2);
        palette.colors.reserve(count);
        for (qsizetype i = 0; i < count; ++i) palette.colors.append(paletteEntry(r.u32(2 + 2 * i)));
    }
    s.objects.add(palette);
}

void createRegion(PlayState& s, const Record& r) {
    RegionDef region;
    if (r.words() >= 11) {
        // Word 5 counts the scans; each scan is a count word, top, bottom, count coordinates as
        // left/right pairs, and a trailing count word, so a 2-coordinate scan at word 11 takes
        // words 11 to 16 and the next begins at 17.
        const int scans = r.s(5);
        qsizetype at = 11;
        for (int scan = 0; scan < scans && at + 3 <= r.words(); ++scan) {
            const int count = r.u(at);
            const double top = r.s(at + 1), bottom = r.s(at + 2);
            // An odd count or a scan running past the record ends the parse, keeping the
            // rectangles read so far.
            if (count % 2 || at + 3 + count + 1 > r.words()) break;
            for (int k = 0; k < count && region.rects.size() < limits::kMaxRegionRects; k += 2) {
                const double left = r.s(at + 3 + k), right = r.s(at + 4 + k);
                if (right > left && bottom > top)
                    region.rects.append(rectOf(left, top, right, bottom));
            }
            at += 3 + count + 1;
        }
        // With no scans the region is the bounding box in words 7 to 10.
        if (scans <= 0) {
            const QRectF box = rectOf(r.s(7), r.s(8), r.s(9), r.s(10));
            if (!box.isEmpty()) region.rects.append(box);
        }
    }
    s.objects.add(region);
}

void createUnsupported(PlayState& s, const Record&) { s.objects.add(Unsupported{}); }

void selectObject(PlayState& s, const Record& r) {
    if (r.words() < 1) return;
    const Object* o = s.objects.at(r.u(0));
    // An unused, deleted or out-of-range index is ignored; a palette or unsupported object
    // selected this way changes nothing.
    if (!o) return;
    if (const auto* pen = std::get_if<PenDef>(o)) {
        s.dc.pen = *pen;
    } else if (const auto* brush = std::get_if<BrushDef>(o)) {
        s.dc.brush = *brush;
    } else if (const auto* font = std::get_if<FontDef>(o)) {
        s.dc.font = *font;
    } else if (const auto* region = std::get_if<RegionDef>(o)) {
        s.setClip(painterRegion(s, *region));
    }
}

void deleteObject(PlayState& s, const Record& r) {
    if (r.words() >= 1) s.objects.remove(r.u(0));
}

void selectPalette(PlayState& s, const Record& r) {
    if (r.words() < 1) return;
    if (const PaletteDef* palette = s.objects.find<PaletteDef>(r.u(0))) {
        s.dc.palette = palette->colors;
    }
}

void setPaletteEntries(PlayState& s, const Record& r) {
    if (r.words() < 2) return;
    const qsizetype start = r.u(0);
    const qsizetype count = std::min<qsizetype>(r.u(1), (r.words() - 2) / 2);
    // A range reaching past 65536 entries is ignored whole.
    if (start + count > 65536) return;
    QList<QRgb>& palette = s.dc.palette;
    // The work budget is charged for the size the palette will have, and when the charge is
    // refused nothing changes. Example: start 10 and count 4 on an empty palette grow it to 14,
    // entries 0 to 9 black.
    if (!s.canvas.charge(double(std::max(palette.size(), start + count)))) return;
    if (palette.size() < start + count) palette.resize(start + count, qRgb(0, 0, 0));
    for (qsizetype i = 0; i < count; ++i) palette[start + i] = paletteEntry(r.u32(2 + 2 * i));
}

}  // namespace pictavo::wmf::detail
