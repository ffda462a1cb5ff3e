#pragma once
// The work one playing may do: past it the file is treated as hostile, so a
// few records cannot keep the player busy for minutes.

#include <QtGlobal>

#include "core/pictures/wmf/wmf_limits.h"

namespace pictavo::wmf::detail {

// Work, in the units of the budget (about a pixel filled), of the things
// that cost more than their area.
inline constexpr double kCostPerPoint = 50;
inline constexpr double kCostPerGlyph = 1000;
inline constexpr double kCostPerClipRect = 50;

class WorkBudget {
public:
    // The allowance of a picture that covers `pictureArea` device pixels.
    explicit WorkBudget(double pictureArea)
        : allowed_(limits::kWorkAllowance + limits::kWorkPerPictureArea * pictureArea) {}

    // Spends `work`; false once the budget is spent, and from then on.
    bool charge(double work) {
        spent_ += work;
        if (spent_ > allowed_) exhausted_ = true;
        return !exhausted_;
    }
    bool exhausted() const { return exhausted_; }

    // The embedded-bitmap pixels still allowed; decoding a bitmap spends them.
    qint64& bitmapPixels() { return bitmapPixels_; }

private:
    double allowed_;
    double spent_ = 0;
    bool exhausted_ = false;
    qint64 bitmapPixels_ = limits::kMaxTotalDibPixels;
};

}  // namespace pictavo::wmf::detail
