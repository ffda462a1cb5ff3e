/*
 * Does the print options' arithmetic, with every measure rounded by oneDecimal. oneDecimal formats
 * a number in the user's locale with one decimal and parses it back, so the comparisons and
 * quotients use the same value the panel shows. pictureInches turns points into inches at 72 per
 * inch, and printZoom divides by the frame's sides and keeps the tighter of the two limits.
 */
#include "panel/print_zoom.h"

#include <QLocale>
#include <algorithm>

#include "system/timing.h"

namespace pictavo {

namespace {
QLocale userNumberFormat() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
}  // namespace

QString oneDecimalText(double value) { return userNumberFormat().toString(value, 'f', 1); }

float oneDecimal(double value) { return userNumberFormat().toFloat(oneDecimalText(value)); }

// For example, 576 points / 72 = 8.0 inches.
PictureInches pictureInches(qint16 printHSize, qint16 printWSize) {
    return {oneDecimal(printHSize / 72.0f), oneDecimal(printWSize / 72.0f)};
}

// The orientation plays no part: a picture 10 wide and 9 high asks in both orientations, because 9
// > 8.
bool largerThanLetterPage(PictureInches inches) { return inches.width > 11 || inches.height > 8; }

int printZoom(PrintSize size, PageOrientation orientation, PictureInches inches) {
    if (size == PrintSize::ActualSize) return 100;
    const bool landscape = orientation == PageOrientation::Landscape;
    const float longSide = landscape ? inches.width : inches.height;
    const float shortSide = landscape ? inches.height : inches.width;
    const float frameLong = size == PrintSize::FourBySix ? 6 : 11;
    const float frameShort = size == PrintSize::FourBySix ? 4 : 8;

    double zoom = kMaxZoom;
    // For a landscape 4 x 6 print of a picture 12 wide and 8 high: 12 / 6 = 2.0 and 8 / 4 = 2.0,
    // so the zoom is 100 / 2.0 = 50.
    for (const float quotient :
         {oneDecimal(longSide / frameLong), oneDecimal(shortSide / frameShort)})
        if (quotient > 0) zoom = std::min(zoom, 100.0 / quotient);
    return std::clamp(static_cast<int>(roundHalfEven(zoom)), 1, kMaxZoom);
}

}  // namespace pictavo
