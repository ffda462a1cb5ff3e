/*
 * Opens WMF bytes as a Picture, a parsed header plus the frame its records are drawn in, and then
 * sizes, renders or paints it. open reads the header: a placeable header gives the frame from its
 * bounds box and units per inch, while a plain file's frame comes from plainFrame, which scans the
 * records for a map mode and window or else measures the drawing. naturalSize turns the frame's
 * view into pixels at a DPI. render and paint also check that the records are well formed before
 * handing header and frame to detail::play. Each public call opens the data afresh.
 */
#include "core/pictures/wmf/wmf_player.h"

#include <QPainter>
#include <cmath>

#include "core/pictures/wmf/wmf_format.h"
#include "core/pictures/wmf/wmf_limits.h"
#include "core/pictures/wmf/wmf_mapping.h"
#include "core/pictures/wmf/wmf_playback.h"

namespace pictavo::wmf {

namespace {

using detail::Frame;
using detail::Header;

struct Picture {
    Header header;
    Frame frame;
};

// A plain file's frame: the window that its records set before they draw
// (or, when a window extent only comes later, the first one), in the units of
// its map mode. Without any window extent: the bounds of what it draws.
std::optional<Frame> plainFrame(const QByteArray& data, const Header& header) {
    detail::RecordReader reader(data, header.recordsStart);
    detail::Record r;
    // The map mode assumed until a SETMAPMODE record sets one.
    int mapMode = detail::MM_ANISOTROPIC;
    QPointF org;
    std::optional<QPointF> ext;
    bool drawn = false;
    while (reader.next(r)) {
        switch (r.function) {
            case detail::SETMAPMODE:
                // Only a map mode set before the first drawing record counts. A later one leaves
                // the frame's units alone.
                if (!drawn && r.words() >= 1) mapMode = r.u(0);
                break;
            case detail::SETWINDOWORG:
                // Record words hold y before x, so s(1) is x. The last origin read before the loop
                // stops is the one used.
                if (r.words() >= 2) org = QPointF(r.s(1), r.s(0));
                break;
            case detail::SETWINDOWEXT:
                // Only the first extent with both sides non-zero is kept, because a zero side
                // would give an empty window.
                if (!ext && r.words() >= 2 && r.s(0) != 0 && r.s(1) != 0)
                    ext = QPointF(r.s(1), r.s(0));
                break;
            default:
                if (detail::isDrawingRecord(r.function)) drawn = true;
                break;
        }
        // Once an extent is known and something has drawn, later records cannot change the frame,
        // so the scan stops.
        if (ext && drawn) break;
    }
    // A damaged record stream gives no frame, even when a window was found.
    if (reader.failed()) return std::nullopt;

    Frame frame;
    // The modes without fixed units read the window's units as pixels at 96 DPI.
    frame.unitsPerInch = detail::fixedUnitsPerInch(mapMode).value_or(96.0);
    if (ext) {
        // normalized() turns a negative extent into a positive size. For example, origin (0,0)
        // with extent (100,-50) becomes the rect at (0,-50) of size 100×50.
        frame.window = QRectF(org, QSizeF(ext->x(), ext->y())).normalized();
        frame.view = frame.window;
        return frame;
    }
    // No window: measure the drawing in a unit window at the origin.
    frame.window = QRectF(0, 0, 1, 1);
    frame.view = frame.window;
    // With a unit window at the origin as the view, the measured bounds come back in the records'
    // own logical units.
    const std::optional<QRectF> bounds = detail::measure(data, header, frame);
    // When nothing is drawn, the view defaults to one inch square.
    QRectF view = bounds.value_or(QRectF(0, 0, frame.unitsPerInch, frame.unitsPerInch));
    if (!std::isfinite(view.width()) || !std::isfinite(view.height())) return std::nullopt;
    // Sides under one unit are widened to one, so the view never collapses to zero.
    if (view.width() < 1) view.setWidth(1);
    if (view.height() < 1) view.setHeight(1);
    frame.view = view;
    return frame;
}

std::optional<Picture> open(const QByteArray& data) {
    const std::optional<Header> header = detail::readHeader(data);
    if (!header) return std::nullopt;
    Picture picture{*header, {}};
    if (header->placeable) {
        const QRectF box = header->bounds.normalized();
        // An empty box or zero units per inch would leave nothing to scale by, so such a file
        // gives no picture.
        if (box.isEmpty() || header->unitsPerInch == 0) return std::nullopt;
        picture.frame.window = box;
        picture.frame.view = box;
        picture.frame.unitsPerInch = header->unitsPerInch;
        return picture;
    }
    std::optional<Frame> frame = plainFrame(data, *header);
    if (!frame) return std::nullopt;
    picture.frame = *frame;
    return picture;
}

bool dpiOk(double dpi) {
    return std::isfinite(dpi) && dpi >= limits::kMinDpi && dpi <= limits::kMaxDpi;
}

}  // namespace

std::optional<QSize> naturalSize(const QByteArray& data, double logicalDpi) {
    if (!dpiOk(logicalDpi)) return std::nullopt;
    const std::optional<Picture> picture = open(data);
    if (!picture) return std::nullopt;
    const Frame& frame = picture->frame;
    // View units over units per inch give inches. For example, 2880 units at 1440 per inch and 96
    // DPI gives 192 pixels.
    double w = frame.view.width() / frame.unitsPerInch * logicalDpi;
    double h = frame.view.height() / frame.unitsPerInch * logicalDpi;
    if (!picture->header.placeable) {
        // No physical size is known: keep the guess within a screenful.
        const double cap = limits::kMaxPlainSide * logicalDpi / 96.0;
        const double shrink = std::max(w, h) / cap;
        if (shrink > 1) {
            w /= shrink;
            h /= shrink;
        }
    }
    // A placeable file with an oversized or non-finite size is refused rather than clamped.
    if (!std::isfinite(w) || !std::isfinite(h) || w > limits::kMaxNaturalSide ||
        h > limits::kMaxNaturalSide) {
        return std::nullopt;
    }
    // Sides are rounded to the nearest pixel and kept at least one pixel.
    return QSize(std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h))));
}

std::optional<QImage> render(const QByteArray& data, QSize size, double logicalDpi) {
    // The size is checked before anything is allocated. The product is taken in qint64 so that two
    // large sides cannot overflow int.
    if (!dpiOk(logicalDpi) || size.width() < 1 || size.height() < 1 ||
        size.width() > limits::kMaxRenderSide || size.height() > limits::kMaxRenderSide ||
        qint64(size.width()) * size.height() > limits::kMaxRenderPixels) {
        return std::nullopt;
    }
    const std::optional<Picture> picture = open(data);
    // Damaged records are refused before an image is allocated and painted.
    if (!picture || !detail::recordsWellFormed(data, picture->header.recordsStart)) {
        return std::nullopt;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;  // no memory for it
    // Pixels the records never touch stay fully transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const bool ok = detail::play(data, picture->header, picture->frame, painter,
                                 QRectF(QPointF(0, 0), QSizeF(size)));
    // Painting is ended before the image is returned or dropped.
    painter.end();
    // An image that played only in part is thrown away.
    if (!ok) return std::nullopt;
    return image;
}

bool looksLikeWmf(const QByteArray& data) { return detail::readHeader(data).has_value(); }

bool paint(const QByteArray& data, QPainter& painter, const QRectF& target) {
    // isValid already requires a positive width and height. The finite checks catch infinities.
    if (!target.isValid() || !std::isfinite(target.width()) || !std::isfinite(target.height())) {
        return false;
    }
    const std::optional<Picture> picture = open(data);
    if (!picture || !detail::recordsWellFormed(data, picture->header.recordsStart)) return false;
    return detail::play(data, picture->header, picture->frame, painter, target);
}

}  // namespace pictavo::wmf
