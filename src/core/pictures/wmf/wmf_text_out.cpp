/*
 * Plays the TextOut and ExtTextOut records. Each handler parses its record's words into a
 * position, the string bytes, optional per-letter advances and an optional rectangle, then hands
 * them to drawText. drawText fills the opaque rectangle, sizes a QFont from the DC's font, aligns
 * and rotates the text, and paints through the canvas's painter. While the canvas is measuring, it
 * only notes a rough box, so one path serves both sizing and drawing. With TA_UPDATECP set, the
 * DC's current position is both the start point and what is advanced, so records in that mode
 * follow on along a line.
 */
#include "core/pictures/wmf/wmf_text_out.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/pictures/wmf/wmf_limits.h"
#include "core/pictures/wmf/wmf_text.h"

namespace pictavo::wmf::detail {

namespace {

// Text alignment and ExtTextOut options.
constexpr int TA_UPDATECP = 1, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr int ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004, ETO_GLYPH_INDEX = 0x0010, ETO_PDY = 0x2000;

// The selected font with letters `emPixels` painter units high.
QFont fontFor(const PlayState& s, double emPixels) {
    // The high nibble of pitchAndFamily holds the family, and values outside 0x10..0x50 keep Qt's
    // default style hint.
    const FontDef& f = s.dc.font;
    QFont font;
    if (!f.face.isEmpty()) font.setFamily(f.face);
    switch (f.pitchAndFamily & 0xF0) {
        case 0x10:
            font.setStyleHint(QFont::Serif);
            break;
        case 0x20:
            font.setStyleHint(QFont::SansSerif);
            break;
        case 0x30:
            font.setStyleHint(QFont::TypeWriter);
            break;
        case 0x40:
            font.setStyleHint(QFont::Cursive);
            break;
        case 0x50:
            font.setStyleHint(QFont::Decorative);
            break;
        default:
            break;
    }
    const QPainter* painter = s.canvas.painter();
    // Qt sizes fonts in points, so points = painter units * 72 / dpi: 24 units at 96 dpi give 18
    // pt. 96 dpi is used when there is no painter or the device reports zero.
    const double dpi = painter ? painter->device()->logicalDpiY() : 96.0;
    font.setPointSizeF(emPixels * 72.0 / (dpi > 0 ? dpi : 96.0));
    // A weight of 0 is read as 400, and any other weight is clamped to 1..1000 before the cast to
    // QFont::Weight.
    font.setWeight(QFont::Weight(std::clamp(f.weight == 0 ? 400 : f.weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

// Writes `bytes` at the logical point `at` (or the current position), each
// letter `dx` logical units after the one before when `dx` gives them all.
// `rect` is ExtTextOut's rectangle, filled and clipped to as `options` say.
void drawText(PlayState& s, QPointF at, const QByteArray& bytes, std::vector<double> dx,
              quint16 options, const std::optional<QRectF>& rect) {
    // With an unusable mapping nothing at all happens, not even the opaque fill or the move of the
    // current position.
    if (!s.mappingUsable) return;
    Dc& dc = s.dc;
    Canvas& canvas = s.canvas;
    const bool updateCp = dc.textAlign & TA_UPDATECP;
    if (updateCp) at = dc.pos;
    // The fill comes before the empty-string check, so a record with no text still paints its
    // rectangle; extTextOut relies on this for glyph-index records.
    if (rect && (options & ETO_OPAQUE)) canvas.fillRect(s.toPainter.mapRect(*rect), dc.bkColor);
    if (bytes.isEmpty()) return;

    const FontDef& f = dc.font;
    // A negative height counts by its magnitude. A zero height means a sixth of an inch in logical
    // units: with 1440 units per inch, that is 240 units before scaling.
    double em = std::abs(f.height) * s.scaleY();
    if (f.height == 0) em = s.frame.unitsPerInch / 6.0 * s.scaleY();  // 12 pt
    const QString text = decodeText(bytes, f.charset);
    // Advances count decoded characters. When a multibyte charset makes that count differ from the
    // number of advances, the advances are dropped and the font's own advances are used.
    if (dx.size() != size_t(text.size())) dx.clear();
    const QPointF origin = s.toPainter.map(at);

    // No alignment or escapement is applied here, so the box spans twice the width and 2.4 em,
    // centred on the reference point, to cover every alignment.
    if (canvas.measuring()) {
        // A box about the reference point is enough.
        double width = 0;
        for (double d : dx) width += std::abs(d) * s.scaleX();
        // Without advances, the width is estimated at 0.6 em per letter: 10 letters at an em of 20
        // give 120.
        if (dx.empty()) width = em * 0.6 * text.size();
        canvas.note(QRectF(origin.x() - width, origin.y() - em * 1.2, width * 2, em * 2.4));
        return;
    }
    // Letters much larger than the picture are not drawn: Qt draws them as
    // paths whose cost grows with their size.
    const QRectF& target = canvas.target();
    const double pixel = canvas.pixel();
    const double largest = std::max(target.width(), target.height()) * 4 + 64;
    // Text under half a device pixel, above the pixel limit, or over four times the picture's
    // larger side plus 64 is dropped silently.
    if (!canvas.textAllowed() || em < 0.5 * pixel || em / pixel > limits::kMaxTextPixels ||
        em > largest) {
        return;
    }

    QPainter* painter = canvas.painter();
    QFont font = fontFor(s, em);
    // The font is rebuilt so its cell matches em. For example, an em of 20 whose ascent plus
    // descent measures 25 gives a new em of 16.
    if (f.height > 0) {  // a cell height: scale so that ascent plus descent fits it
        const QFontMetricsF fm(font, painter->device());
        const double cell = fm.ascent() + fm.descent();
        if (cell > 0) font = fontFor(s, em * em / cell);
    }
    double xScale = 1.0;
    if (f.width != 0) {
        const QFontMetricsF fm(font, painter->device());
        const double average = fm.averageCharWidth();
        // xScale stretches the letters so their average width matches the font's requested width,
        // clamped to 0.05..20 so extreme widths stay bounded.
        if (average > 0) xScale = std::clamp(std::abs(f.width) * s.scaleX() / average, 0.05, 20.0);
    }
    if (dc.charExtra != 0 && dx.empty()) {
        // The spacing is divided by xScale because the local transform later multiplies every x by
        // xScale.
        font.setLetterSpacing(QFont::AbsoluteSpacing, dc.charExtra * s.scaleX() / xScale);
    }
    const QFontMetricsF fm(font, painter->device());

    // Positions are in unscaled text units: each advance is divided by xScale, so after the
    // transform it lands at d * scaleX painter units.
    std::vector<double> positions;  // along the baseline, in the text's own units
    double advance = 0;
    if (!dx.empty()) {
        positions.reserve(dx.size());
        for (double d : dx) {
            positions.push_back(advance);
            advance += d * s.scaleX() / xScale;
        }
    } else {
        advance = fm.horizontalAdvance(text);
    }
    double x0 = 0;
    // TA_CENTER (6) includes the TA_RIGHT bit (2), so the full centre pattern must be tested
    // before the right bit alone.
    if ((dc.textAlign & TA_CENTER) == TA_CENTER) {
        x0 = -advance / 2;
    } else if (dc.textAlign & TA_RIGHT) {
        x0 = -advance;
    }
    // By default the top of the cell sits on the reference point. TA_BASELINE (24) contains the
    // TA_BOTTOM bit (8), so it is tested whole first.
    double y0 = fm.ascent();
    if ((dc.textAlign & TA_BASELINE) == TA_BASELINE) {
        y0 = 0;
    } else if (dc.textAlign & TA_BOTTOM) {
        y0 = -fm.descent();
    }

    // The order is translate, then rotate, then scale x: the escapement is in tenths of a degree
    // and negated for a downward y axis, so 900 turns the text by -90 degrees.
    QTransform local;
    local.translate(origin.x(), origin.y());
    local.rotate(-f.escapement / 10.0);
    local.scale(xScale, 1.0);
    const QRectF cell(x0, y0 - fm.ascent(), std::abs(advance), fm.ascent() + fm.descent());
    // The charge counts the cell's device area plus a per-glyph cost, with the glyph area capped
    // at the target's area. A refused charge draws nothing, and text off the picture is charged
    // before it is culled.
    const double glyphArea = std::min(em * em, target.width() * target.height());
    if (!canvas.charge(canvas.deviceArea(local.mapRect(cell)) +
                       text.size() * (kCostPerGlyph + glyphArea)))
        return;
    if (!local.mapRect(cell).intersects(target)) return;

    painter->save();
    if (rect && (options & ETO_CLIPPED)) {
        painter->setClipRect(s.toPainter.mapRect(*rect), Qt::IntersectClip);
    }
    // local comes before canvas.base, so letters are laid out in text space and then mapped to the
    // device.
    painter->setWorldTransform(local * canvas.base());
    // The background is filled in text space, so it rotates and stretches with the letters.
    if (dc.bkMode == OPAQUE) painter->fillRect(cell, dc.bkColor);
    painter->setFont(font);
    painter->setPen(dc.textColor);
    if (positions.empty()) {
        painter->drawText(QPointF(x0, y0), text);
    } else {
        // Letters placed far off the picture are left out.
        const QRectF near = canvas.safeRect(em);
        // Each letter is drawn alone at its own advance. A letter whose mapped position falls
        // outside safeRect(em) is skipped, but the later letters still keep their positions.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QPointF p(x0 + positions[size_t(i)], y0);
            if (near.contains(local.map(p))) painter->drawText(p, QString(text.at(i)));
        }
    }
    painter->restore();
    // Converts the advance back to logical x: text units times xScale give painter units, divided
    // by the map's x scale. Only x moves, whatever the escapement.
    if (updateCp) dc.pos.rx() += advance * xScale / s.toPainter.m11();
}

}  // namespace

// Layout: word 0 is the byte count, then the bytes padded to whole words, then y, then x. A length
// of 5 takes 3 words, so y is word 4, x is word 5, and the record needs 6 words.
void textOut(PlayState& s, const Record& r) {
    const int length = r.s(0);
    if (length < 0) return;
    const qsizetype stringWords = (length + 1) / 2;
    if (1 + stringWords + 2 > r.words()) return;
    const QByteArray bytes(reinterpret_cast<const char*>(r.bytesFrom(1)), length);
    const QPointF at(r.s(2 + stringWords), r.s(1 + stringWords));
    drawText(s, at, bytes, {}, 0, std::nullopt);
}

// Layout: y, x, length, options, then a four-word rectangle only when opaque or clipped is set,
// then the padded string, then the optional advances.
void extTextOut(PlayState& s, const Record& r) {
    if (r.words() < 4) return;
    const QPointF at(r.s(1), r.s(0));
    const int length = r.s(2);
    const quint16 options = r.u(3);
    if (length < 0) return;
    qsizetype index = 4;
    std::optional<QRectF> rect;
    if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
        if (r.words() < 8) return;
        rect = rectOf(r.s(4), r.s(5), r.s(6), r.s(7));
        index = 8;
    }
    const qsizetype stringWords = (length + 1) / 2;
    if (index + stringWords > r.words()) return;
    const QByteArray bytes(reinterpret_cast<const char*>(r.bytesFrom(index)), length);
    index += stringWords;
    std::vector<double> dx;
    const qsizetype perChar = (options & ETO_PDY) ? 2 : 1;
    // Advances are taken only when all are present. With ETO_PDY each letter has two words and
    // only the first, the x advance, is read.
    if (length > 0 && r.words() - index >= length * perChar) {
        dx.reserve(size_t(length));
        for (int i = 0; i < length; ++i) dx.push_back(r.s(index + i * perChar));
    }
    if (options & ETO_GLYPH_INDEX) {
        // Glyph indexes of a font we do not have: only the rectangle.
        drawText(s, at, QByteArray(), {}, options, rect);
        return;
    }
    drawText(s, at, bytes, dx, options, rect);
}

}  // namespace pictavo::wmf::detail
