/*
 * Turns region objects into pixel QRegions in painter space and uses them to fill, frame and clip.
 * painterRegion maps each logical rectangle through s.toPainter, snaps it to pixels and unites the
 * pieces pairwise. The result is cached in the RegionDef together with the transform, so using it
 * again under the same mapping costs no further charge. Fill and frame draw through a
 * QPainterPath. The clip records combine with s.dc.clip and store the result through s.setClip.
 * When the canvas is measuring, regions only note their mapped rectangles.
 */
#include "core/pictures/wmf/wmf_regions.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/pictures/wmf/wmf_style.h"

namespace pictavo::wmf::detail {

namespace {

// Unites many rectangles pairwise, so the cost stays near n log n.
QRegion uniteAll(std::vector<QRegion> parts) {
    if (parts.empty()) return {};
    while (parts.size() > 1) {
        std::vector<QRegion> next;
        next.reserve(parts.size() / 2 + 1);
        // Each pass halves the count. For example, 5 parts become 3, then 2, then 1.
        for (size_t i = 0; i + 1 < parts.size(); i += 2)
            next.push_back(parts[i].united(parts[i + 1]));
        // An odd part left over is carried into the next pass unchanged.
        if (parts.size() % 2) next.push_back(parts.back());
        parts.swap(next);
    }
    return parts.front();
}

void fillRegion(PlayState& s, const RegionDef& region, const QBrush& brush) {
    if (!s.mappingUsable) return;
    if (s.canvas.measuring()) {
        for (const QRectF& rect : region.rects) s.canvas.note(s.toPainter.mapRect(rect));
        return;
    }
    QPainterPath path;
    path.addRegion(painterRegion(s, region));
    // The charge counts the covered area plus one unit per rectangle. A refused charge skips the
    // fill.
    if (!s.canvas.charge(s.canvas.deviceArea(path.boundingRect()) + region.rects.size())) return;
    s.canvas.painter()->fillPath(path, brush);
}

// A region framed with a border `w` by `h` units wide inside it: the region
// less what stays in it when moved by the border either way.
void frameRegion(PlayState& s, const RegionDef& region, const QBrush& brush, double w, double h) {
    // fillRegion returns at once for an unusable mapping and notes the bounds when measuring, so
    // no brush is needed here.
    if (!s.mappingUsable || s.canvas.measuring()) return fillRegion(s, region, Qt::NoBrush);
    const QRectF& target = s.canvas.target();
    const QRegion whole = painterRegion(s, region);
    // The border is turned into whole device pixels, at least one and at most just past the
    // target. For example, 2 units at a scale of 1.5 gives 3 pixels.
    const int dx = int(std::clamp(std::abs(w) * s.scaleX(), 1.0, target.width() + 1));
    const int dy = int(std::clamp(std::abs(h) * s.scaleY(), 1.0, target.height() + 1));
    // A pixel stays in the inner region only if all four shifted copies still cover it. Whatever
    // lies within the border of an edge therefore falls into the frame.
    const QRegion inner = whole & whole.translated(dx, 0) & whole.translated(-dx, 0) &
                          whole.translated(0, dy) & whole.translated(0, -dy);
    const QRegion frame = whole - inner;
    if (!s.canvas.charge(s.canvas.deviceArea(frame.boundingRect()) +
                         double(whole.rectCount()) * kCostPerClipRect))
        return;
    QPainterPath path;
    path.addRegion(frame);
    s.canvas.painter()->fillPath(path, brush);
}

}  // namespace

QRegion painterRegion(PlayState& s, const RegionDef& region) {
    // The cached region is reused only under the exact transform it was built for.
    if (region.cached && region.cachedFor == s.toPainter) return *region.cached;
    // A refused charge returns an empty region and caches nothing.
    if (!s.canvas.charge(double(region.rects.size()) * kCostPerClipRect)) return {};
    std::vector<QRegion> parts;
    parts.reserve(size_t(region.rects.size()));
    for (const QRectF& r : region.rects) {
        // Rectangles that snap to no pixels are dropped before uniting.
        const QRect p = s.canvas.pixels(s.toPainter.mapRect(r));
        if (!p.isEmpty()) parts.emplace_back(p);
    }
    region.cached = uniteAll(std::move(parts));
    region.cachedFor = s.toPainter;
    return *region.cached;
}

void fillOrFrameRegion(PlayState& s, const Record& r) {
    if (r.words() < 2) return;
    // Word 0 holds the region handle and word 1 the brush handle. If either is missing from the
    // object table, nothing is drawn.
    const RegionDef* region = s.objects.find<RegionDef>(r.u(0));
    const BrushDef* brush = s.objects.find<BrushDef>(r.u(1));
    if (!region || !brush) return;
    if (r.function == FILLREGION) {
        fillRegion(s, *region, qtBrush(*brush));
    } else if (r.words() >= 4) {
        frameRegion(s, *region, qtBrush(*brush), r.s(3), r.s(2));
    }
}

void paintRegion(PlayState& s, const Record& r) {
    if (r.words() < 1) return;
    if (const RegionDef* region = s.objects.find<RegionDef>(r.u(0))) {
        fillRegion(s, *region, qtBrush(s.dc.brush));
    }
}

void selectClipRegion(PlayState& s, const Record& r) {
    if (r.words() < 1) return;
    // A handle that names no region clears the clip.
    if (const RegionDef* region = s.objects.find<RegionDef>(r.u(0))) {
        s.setClip(painterRegion(s, *region));
    } else {
        s.setClip(std::nullopt);
    }
}

void clipRect(PlayState& s, const Record& r) {
    if (r.words() < 4 || !s.mappingUsable) return;
    const QRegion rect(
        s.canvas.pixels(s.toPainter.mapRect(rectOf(r.s(3), r.s(2), r.s(1), r.s(0)))));
    const std::optional<QRegion>& clip = s.dc.clip;
    if (r.function == INTERSECTCLIPRECT) {
        // With no clip yet, intersecting gives the rectangle itself.
        s.setClip(clip ? *clip & rect : rect);
    } else {
        // With no clip, everything counts as inside. The canvas's far area stands for the whole,
        // and the rectangle is cut out of it.
        s.setClip((clip ? *clip : QRegion(s.canvas.pixels(s.canvas.far()))) - rect);
    }
}

void offsetClipRegion(PlayState& s, const Record& r) {
    if (r.words() < 2 || !s.dc.clip || !s.mappingUsable) return;
    // Only the scale of the mapping applies to an offset, not its translation. The result is
    // rounded to whole pixels.
    const QPointF d(r.s(1) * s.toPainter.m11(), r.s(0) * s.toPainter.m22());
    const QRectF& far = s.canvas.far();
    // An offset at least as large as the far area is ignored and the clip is left unchanged.
    if (std::abs(d.x()) < far.width() && std::abs(d.y()) < far.height()) {
        s.setClip(s.dc.clip->translated(qRound(d.x()), qRound(d.y())));
    }
}

}  // namespace pictavo::wmf::detail
