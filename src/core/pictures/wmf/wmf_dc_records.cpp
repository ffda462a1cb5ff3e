/*
 * Applies the state-only records to the play state's device context. The setters check the word
 * count and, for most modes, the value, and a record that fails leaves the old state. Every change
 * to the window or viewport is followed by a call to remap(), or made through setViewportExt().
 * Records that are not of this kind fall through untouched.
 */
#include "core/pictures/wmf/wmf_dc_records.h"

#include <cmath>
#include <optional>

namespace pictavo::wmf::detail {

namespace {

// SetWindowExt and SetViewportExt give no zero extent.
std::optional<QPointF> extentOf(const Record& r) {
    // Parameters come y first: word 0 is the y extent and word 1 the x, so 100 wide by 50 high
    // arrives as 50, 100.
    if (r.words() < 2 || r.s(0) == 0 || r.s(1) == 0) return std::nullopt;
    return QPointF(r.s(1), r.s(0));
}

// ScaleWindowExt and ScaleViewportExt: y denominator, y numerator, x
// denominator, x numerator.
void scaleExtent(PlayState& s, QPointF& extent, const Record& r) {
    // A scale that scaledExtent refuses leaves the extent as it was and skips the remap.
    if (const std::optional<QPointF> scaled =
            scaledExtent(extent, r.s(3), r.s(2), r.s(1), r.s(0))) {
        extent = *scaled;
        s.remap();
    }
}

}  // namespace

void setDcState(PlayState& s, const Record& r) {
    Dc& dc = s.dc;
    Mapping& m = dc.mapping;
    switch (r.function) {
        case SETBKMODE:
            // Any other mode value is ignored.
            if (r.words() >= 1 && (r.u(0) == TRANSPARENT || r.u(0) == OPAQUE)) dc.bkMode = r.u(0);
            break;
        case SETMAPMODE:
            // Modes outside MM_TEXT to MM_ANISOTROPIC are ignored, so the mapping keeps its mode.
            if (r.words() >= 1 && r.u(0) >= MM_TEXT && r.u(0) <= MM_ANISOTROPIC) {
                m.mapMode = r.u(0);
                s.remap();
            }
            break;
        case SETPOLYFILLMODE:
            // Any value but WINDING falls back to ALTERNATE.
            if (r.words() >= 1) dc.polyFillMode = r.u(0) == WINDING ? WINDING : ALTERNATE;
            break;
        case SETSTRETCHBLTMODE:
            // The stretch mode is stored without a range check.
            if (r.words() >= 1) dc.stretchMode = r.u(0);
            break;
        case SETTEXTCHAREXTRA:
            if (r.words() >= 1) dc.charExtra = r.s(0);
            break;
        case SETTEXTALIGN:
            if (r.words() >= 1) dc.textAlign = r.u(0);
            break;
        case SETBKCOLOR:
            // A COLORREF spans two words, read as one 32-bit value and resolved against the
            // palette selected at this point.
            if (r.words() >= 2) dc.bkColor = dc.color(r.u32(0));
            break;
        case SETTEXTCOLOR:
            if (r.words() >= 2) dc.textColor = dc.color(r.u32(0));
            break;
        case SAVEDC:
            s.saved.save(dc);
            break;
        case RESTOREDC:
            // The signed word picks the save: below zero it counts back from the latest, above
            // zero it names one from the first.
            if (r.words() >= 1) s.restoreDc(r.s(0));
            break;
        case SETWINDOWORG:
            if (r.words() >= 2) {
                // Points arrive y first here as well.
                m.winOrg = QPointF(r.s(1), r.s(0));
                s.remap();
            }
            break;
        case OFFSETWINDOWORG:
            if (r.words() >= 2) {
                m.winOrg += QPointF(r.s(1), r.s(0));
                s.remap();
            }
            break;
        case SETWINDOWEXT:
            if (const std::optional<QPointF> ext = extentOf(r)) {
                m.winExt = *ext;
                s.remap();
            }
            break;
        case SCALEWINDOWEXT:
            if (r.words() >= 4) scaleExtent(s, m.winExt, r);
            break;
        case SETVIEWPORTORG:
            if (r.words() >= 2) {
                m.vpOrg = QPointF(r.s(1), r.s(0));
                s.remap();
            }
            break;
        case OFFSETVIEWPORTORG:
            if (r.words() >= 2) {
                m.vpOrg += QPointF(r.s(1), r.s(0));
                s.remap();
            }
            break;
        case SETVIEWPORTEXT:
            if (const std::optional<QPointF> ext = extentOf(r)) s.setViewportExt(*ext);
            break;
        case SCALEVIEWPORTEXT:
            if (r.words() >= 4) {
                // Without a viewport extent of its own, it scales the window's.
                if (!m.vpExtSet) {
                    // The viewport is given the magnitude of the window extent, so a window of
                    // -200×100 gives 200×100, and that is then scaled.
                    s.setViewportExt(QPointF(std::abs(m.winExt.x()), std::abs(m.winExt.y())));
                }
                scaleExtent(s, m.vpExt, r);
            }
            break;
        case MOVETO:
            // Only the current position moves; nothing is drawn.
            if (r.words() >= 2) dc.pos = QPointF(r.s(1), r.s(0));
            break;
        default:
            break;
    }
}

}  // namespace pictavo::wmf::detail
