/*
 * Resolves COLORREF values against the selected palette and keeps SaveDC copies up to a depth
 * limit. Deeper saves are only counted, so that restores still pair with the right ones.
 */
#include "core/pictures/wmf/wmf_dc.h"

#include "core/pictures/wmf/wmf_limits.h"

namespace pictavo::wmf::detail {

QColor Dc::color(quint32 v) const {
    // A top byte of 1 marks a palette index in the low 16 bits; an index past the palette gives
    // black.
    if ((v >> 24) == 0x01) {
        const int index = int(v & 0xFFFF);
        return index < palette.size() ? QColor(palette.at(index)) : QColor(Qt::black);
    }
    // Otherwise red is the lowest byte, then green, then blue.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void DcStack::save(const Dc& dc) {
    if (saved_.size() < size_t(limits::kMaxSaveDepth)) {
        saved_.push_back(dc);
    } else {
        ++overflowSaves_;
    }
}

std::optional<Dc> DcStack::restore(int which) {
    if (which < 0) {
        // Steps back over -which-1 saves. The counted saves go first, since they are the newest.
        for (int i = 0; i < -which - 1 && (overflowSaves_ > 0 || !saved_.empty()); ++i) {
            if (overflowSaves_ > 0) {
                --overflowSaves_;
            } else {
                saved_.pop_back();
            }
        }
        // The target save is a counted one and holds no state.
        if (overflowSaves_ > 0) {
            --overflowSaves_;
            return std::nullopt;
        }
        if (saved_.empty()) return std::nullopt;
        Dc dc = std::move(saved_.back());
        saved_.pop_back();
        return dc;
    }
    if (which > 0) {
        if (size_t(which) > saved_.size()) return std::nullopt;
        // Save n sits at index n-1. It and every later save go, counted ones included.
        Dc dc = saved_[size_t(which) - 1];
        saved_.resize(size_t(which) - 1);
        overflowSaves_ = 0;
        return dc;
    }
    return std::nullopt;
}

}  // namespace pictavo::wmf::detail
