/*
 * Sets up and keeps current the state one playing shares: each change of mapping ends in remap,
 * which recomputes toPainter and whether it can be drawn with.
 */
#include "core/pictures/wmf/wmf_play_state.h"

namespace pictavo::wmf::detail {

PlayState::PlayState(const Header& header, const Frame& frame, QPainter* painter,
                     const QRectF& target)
    : frame(frame), canvas(painter, target), objects(header.objectCount) {
    if (painter) frameToPainter = frameToTarget(frame.view, target);
    dc.mapping = initialMapping(frame);
    // Remapping here makes toPainter and mappingUsable valid before the first record plays.
    remap();
}

void PlayState::remap() {
    toPainter =
        logicalToFrame(dc.mapping, firstViewportExt.value_or(QPointF()), frame) * frameToPainter;
    mappingUsable = drawable(toPainter);
}

void PlayState::setViewportExt(const QPointF& ext) {
    if (!firstViewportExt) firstViewportExt = ext;
    dc.mapping.vpExt = ext;
    dc.mapping.vpExtSet = true;
    remap();
}

void PlayState::setClip(std::optional<QRegion> clip) {
    dc.clip = std::move(clip);
    canvas.clipTo(dc.clip);
}

void PlayState::restoreDc(int which) {
    std::optional<Dc> restored = saved.restore(which);
    if (!restored) return;
    dc = std::move(*restored);
    // The restored context carries its own mapping and clip, so both are reapplied;
    // firstViewportExt lies outside the context and stays.
    remap();
    canvas.clipTo(dc.clip);
}

}  // namespace pictavo::wmf::detail
