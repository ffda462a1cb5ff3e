/*
 * Decides whether an embedded preview may replace the main image: previewCanStandFor compares
 * sizes, aspect and the memory budget, and hasBlackBars scans the decoded preview's edges for
 * bars.
 */
#include "core/pictures/preview_stand_in.h"

#include "core/pictures/decode_size.h"
#include "core/pictures/picture_memory_budget.h"

namespace pictavo {

namespace {

// The brightest a bar's pixel may be: compression leaves a little noise.
constexpr int kBarMaxLevel = 24;

// Each channel may be at most 24 of 255; alpha is ignored.
bool isDark(QRgb pixel) {
    return qRed(pixel) <= kBarMaxLevel && qGreen(pixel) <= kBarMaxLevel &&
           qBlue(pixel) <= kBarMaxLevel;
}

bool rowIsBlack(const QImage& image, int y) {
    for (int x = 0; x < image.width(); ++x)
        if (!isDark(image.pixel(x, y))) return false;
    return true;
}

bool columnIsBlack(const QImage& image, int x) {
    for (int y = 0; y < image.height(); ++y)
        if (!isDark(image.pixel(x, y))) return false;
    return true;
}

}  // namespace

bool previewCanStandFor(QSize preview, QSize main, QSize shown, const QByteArray& previewFormat) {
    // The width must be strictly smaller, e.g. a 1620x1080 preview of a 6000x4000 main image shown
    // at 1200x800 passes.
    return !preview.isEmpty() && !main.isEmpty() && preview.width() < main.width() &&
           preview.width() >= shown.width() && preview.height() >= shown.height() &&
           sameAspect(preview, main) &&
           fitsPictureMemoryBudget(decoderWorkingSize(previewFormat, preview, shown));
}

bool hasBlackBars(const QImage& image) {
    if (image.isNull()) return false;
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // Both opposite edges must be dark, so one dark top row such as a night sky does not count.
    return (rowIsBlack(image, 0) && rowIsBlack(image, bottom)) ||
           (columnIsBlack(image, 0) && columnIsBlack(image, right));
}

}  // namespace pictavo
