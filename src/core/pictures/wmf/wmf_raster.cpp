/*
 * Plays the records that put pixels through a raster operation. PatBlt has no source; the DIB blit
 * and stretch records may carry an embedded bitmap. Each public handler reads its coordinates from
 * the record words, last parameter first, and decodes any bitmap with recordBitmap. drawImage then
 * crops the source to the image and maps the destination through s.toPainter. It turns the ROP3
 * code into a Qt composition mode or a plain fill, charges the canvas budget and draws. When the
 * canvas is measuring, only the mapped destination is noted. Blits without a source go to
 * blitWithoutSource, which fills or inverts the rectangle.
 */
#include "core/pictures/wmf/wmf_raster.h"

#include <tuple>
#include <utility>

#include "core/pictures/wmf/wmf_dib.h"
#include "core/pictures/wmf/wmf_style.h"

namespace pictavo::wmf::detail {

namespace {

// ROP3 codes (the third byte of a raster operation).
constexpr int R3_BLACKNESS = 0x00, R3_NOTSRCERASE = 0x11, R3_DSNA = 0x22, R3_NOTSRCCOPY = 0x33,
              R3_DSTINVERT = 0x55, R3_PATINVERT = 0x5A, R3_SRCINVERT = 0x66, R3_SRCAND = 0x88,
              R3_DEST = 0xAA, R3_SRCCOPY = 0xCC, R3_SRCPAINT = 0xEE, R3_PATCOPY = 0xF0,
              R3_WHITENESS = 0xFF;

// The ROP3 code is the third byte of the 32-bit raster operation. For example, 0x00CC0020 gives
// 0xCC, which is R3_SRCCOPY.
int rop3(quint32 rop) { return int((rop >> 16) & 0xFF); }

// A raster operation that takes no source, on the logical rectangle at (x, y)
// of size (w, h).
void blitWithoutSource(PlayState& s, quint32 rop, double x, double y, double w, double h) {
    // With no usable mapping nothing is drawn. In measuring mode the fills below are left to
    // Canvas::fillRect.
    if (!s.mappingUsable) return;
    const QRectF rect = s.toPainter.mapRect(rectOf(x, y, x + w, y + h));
    switch (rop3(rop)) {
        case R3_BLACKNESS:
            s.canvas.fillRect(rect, QColor(Qt::black));
            break;
        case R3_WHITENESS:
            s.canvas.fillRect(rect, QColor(Qt::white));
            break;
        case R3_DEST:
            break;
        case R3_DSTINVERT:
            // Painting white with RasterOp_NotDestination inverts the destination whatever the
            // source colour.
            s.canvas.fillRect(rect, QColor(Qt::white), QPainter::RasterOp_NotDestination);
            break;
        case R3_PATINVERT:
            // Pattern invert XORs the selected brush onto what is already there.
            s.canvas.fillRect(rect, qtBrush(s.dc.brush), QPainter::RasterOp_SourceXorDestination);
            break;
        default:
            // Every other code, PATCOPY among them, fills with the selected brush.
            s.canvas.fillRect(rect, qtBrush(s.dc.brush));
            break;
    }
}

// The image with `key` pixels made transparent; with `invert`, the image is
// inverted first (so `key` is matched after inverting).
QImage withTransparent(const QImage& image, QRgb key, bool invert) {
    // Converting to ARGB32 makes each scan line an array of QRgb. The match masks off alpha, and a
    // matched pixel becomes fully transparent black.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    if (invert) out.invertPixels(QImage::InvertRgb);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) line[x] = 0;
        }
    }
    return out;
}

// Draws the part `src` (pixels, top-down, negative sizes mirror) of `image`
// onto the logical rectangle at `dst` of size `dstSize`.
void drawImage(PlayState& s, const QImage& image, QRectF src, QPointF dst, QSizeF dstSize,
               quint32 rop) {
    // A zero-width or zero-height source draws nothing. A negative one is kept as a mirror flag
    // and then normalized.
    if (image.isNull() || !s.mappingUsable || src.width() == 0 || src.height() == 0) return;
    bool flipX = src.width() < 0, flipY = src.height() < 0;
    src = src.normalized();
    const QRectF visible = src & QRectF(image.rect());
    if (visible.isEmpty()) return;
    // The fractions of the source that stay, and so of the destination.
    double fx0 = (visible.left() - src.left()) / src.width();
    double fx1 = (visible.right() - src.left()) / src.width();
    double fy0 = (visible.top() - src.top()) / src.height();
    double fy1 = (visible.bottom() - src.top()) / src.height();
    // A mirrored source lands on the opposite side of the destination, so the fractions are
    // reflected: 0 to 0.5 becomes 0.5 to 1.
    if (flipX) std::tie(fx0, fx1) = std::pair(1 - fx1, 1 - fx0);
    if (flipY) std::tie(fy0, fy1) = std::pair(1 - fy1, 1 - fy0);
    const QPointF p0 =
        s.toPainter.map(dst + QPointF(fx0 * dstSize.width(), fy0 * dstSize.height()));
    const QPointF p1 =
        s.toPainter.map(dst + QPointF(fx1 * dstSize.width(), fy1 * dstSize.height()));
    // A mapping with a negative scale reverses the destination corners again, so each flip is
    // toggled to match.
    if (p1.x() < p0.x()) flipX = !flipX;
    if (p1.y() < p0.y()) flipY = !flipY;
    const QRectF target = QRectF(p0, p1).normalized();
    Canvas& canvas = s.canvas;
    if (canvas.measuring()) {
        canvas.note(target);
        return;
    }
    // The aligned crop can reach a pixel past a fractional source edge, so it is clipped to the
    // image once more.
    const QRect crop = visible.toAlignedRect() & image.rect();
    // The charge counts both the device area covered and the source pixels copied. A refused
    // charge skips the image.
    if (!canvas.charge(canvas.deviceArea(target) + double(crop.width()) * crop.height())) return;
    if (!target.intersects(canvas.target()) || target.isEmpty()) return;
    QImage part = image.copy(crop);
    if (flipX || flipY) part = part.mirrored(flipX, flipY);

    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // Each raster operation is approximated with a Qt composition mode or a fill.
    switch (rop3(rop)) {
        case R3_DEST:
            return;
        case R3_SRCAND:
            // AND with the source is approximated by multiplying. White would leave the
            // destination unchanged, so it is dropped first.
            part = withTransparent(part, qRgb(255, 255, 255), false);
            mode = QPainter::CompositionMode_Multiply;
            break;
        case R3_DSNA:
        case R3_NOTSRCERASE:
            // Both codes are drawn as the inverted source multiplied onto the destination, with
            // pixels that are black after inverting left out.
            part = withTransparent(part, qRgb(0, 0, 0), true);
            mode = QPainter::CompositionMode_Multiply;
            break;
        case R3_SRCPAINT:
            // OR with the source is approximated by Lighten, with black, which changes nothing,
            // dropped.
            part = withTransparent(part, qRgb(0, 0, 0), false);
            mode = QPainter::CompositionMode_Lighten;
            break;
        case R3_SRCINVERT:
            mode = QPainter::RasterOp_SourceXorDestination;
            break;
        case R3_NOTSRCCOPY:
            part.invertPixels();
            break;
        // These three ignore the bitmap and fill the whole target.
        case R3_BLACKNESS:
            canvas.fillRect(target, QColor(Qt::black));
            return;
        case R3_WHITENESS:
            canvas.fillRect(target, QColor(Qt::white));
            return;
        case R3_PATCOPY:
            canvas.fillRect(target, qtBrush(s.dc.brush));
            return;
        // SRCCOPY and every code not listed draw the part plainly, source over.
        default:
            break;
    }
    // Smoothing is used when shrinking by more than one percent, or when the stretch mode asks for
    // halftone.
    const bool downscale =
        target.width() < part.width() * 0.99 || target.height() < part.height() * 0.99;
    // Only the part near the picture is handed to Qt.
    QRectF dest = target;
    QRectF source(0, 0, part.width(), part.height());
    const QRectF safe = canvas.safeRect(0);
    // A target reaching past the safe rectangle is cut, and the source is cut in the same
    // proportion. For example, a 1000-wide target from a 100-pixel part, cut to 500, takes source
    // x from 0 to 50.
    if (!safe.contains(target)) {
        dest = target & safe;
        const double kx = part.width() / target.width(), ky = part.height() / target.height();
        source = QRectF((dest.left() - target.left()) * kx, (dest.top() - target.top()) * ky,
                        dest.width() * kx, dest.height() * ky);
    }
    QPainter* painter = canvas.painter();
    // The hint and the composition mode are set between save and restore, so the painter's state
    // is left as it was.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform,
                           s.dc.stretchMode == HALFTONE || downscale);
    painter->setCompositionMode(mode);
    painter->drawImage(dest, part, source);
    painter->restore();
}

// Without a bitmap a DIB blit record is one word shorter than the plain form
// and blits without a source.
bool hasBitmap(const Record& r) { return r.recordWords != qsizetype(r.function >> 8) + 3; }

}  // namespace

QImage recordBitmap(PlayState& s, const Record& r, qsizetype word, bool paletteIndexes,
                    bool* bottomUp) {
    const uchar* p = r.bytesFrom(word);
    const qsizetype n = r.bytesLeftFrom(word);
    if (bottomUp) {
        *bottomUp = n >= 12 && (u32At(p) == 12 || s32At(p + 8) > 0);
    }
    // Decoding stops at the budget's bitmap pixel allowance and gives a null image for damaged
    // data.
    return decodeDib(p, n, paletteIndexes, s.dc.palette, s.canvas.budget().bitmapPixels());
}

void patBlt(PlayState& s, const Record& r) {
    // Words 0 and 1 hold the raster operation, followed by height, width, y and x.
    if (r.words() >= 6) blitWithoutSource(s, r.u32(0), r.s(5), r.s(4), r.s(3), r.s(2));
}

void dibBitBlt(PlayState& s, const Record& r) {
    if (!hasBitmap(r)) {
        // Without a bitmap the coordinates sit one word further along, in words 5 to 8.
        if (r.words() >= 9) blitWithoutSource(s, r.u32(0), r.s(8), r.s(7), r.s(6), r.s(5));
        return;
    }
    if (r.words() < 8) return;
    const QImage image = recordBitmap(s, r, 8, false);
    // A BitBlt copies at one-to-one size, so the source width and height are also the destination
    // size.
    const double w = r.s(5), h = r.s(4);
    drawImage(s, image, QRectF(r.s(3), r.s(2), w, h), QPointF(r.s(7), r.s(6)), QSizeF(w, h),
              r.u32(0));
}

void dibStretchBlt(PlayState& s, const Record& r) {
    if (!hasBitmap(r)) {
        if (r.words() >= 11) blitWithoutSource(s, r.u32(0), r.s(10), r.s(9), r.s(8), r.s(7));
        return;
    }
    if (r.words() < 10) return;
    const QImage image = recordBitmap(s, r, 10, false);
    drawImage(s, image, QRectF(r.s(5), r.s(4), r.s(3), r.s(2)), QPointF(r.s(9), r.s(8)),
              QSizeF(r.s(7), r.s(6)), r.u32(0));
}

void stretchDib(PlayState& s, const Record& r) {
    if (r.words() < 11) return;
    bool bottomUp = false;
    // A colour-usage word of 1 means the colour table holds palette indexes.
    const QImage image = recordBitmap(s, r, 11, r.u(2) == 1, &bottomUp);
    if (image.isNull()) return;
    const double srcH = r.s(3), srcW = r.s(4), ySrc = r.s(5), xSrc = r.s(6);
    // A bottom-up bitmap counts its source rows from the bottom.
    const double top = bottomUp ? image.height() - ySrc - srcH : ySrc;
    drawImage(s, image, QRectF(xSrc, top, srcW, srcH), QPointF(r.s(10), r.s(9)),
              QSizeF(r.s(8), r.s(7)), r.u32(0));
}

void setDibToDev(PlayState& s, const Record& r) {
    if (r.words() < 9) return;
    bool bottomUp = false;
    const QImage image = recordBitmap(s, r, 9, r.u(0) == 1, &bottomUp);
    if (image.isNull()) return;
    const double w = r.s(6), h = r.s(5), yDib = r.s(3), xDib = r.s(4);
    const double top = bottomUp ? image.height() - yDib - h : yDib;
    // SetDIBitsToDevice always copies plainly. SRCCOPY is shifted into the ROP3 byte that rop3
    // reads.
    drawImage(s, image, QRectF(xDib, top, w, h), QPointF(r.s(8), r.s(7)), QSizeF(w, h),
              quint32(R3_SRCCOPY) << 16);
}

}  // namespace pictavo::wmf::detail
