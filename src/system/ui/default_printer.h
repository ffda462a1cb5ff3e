#pragma once
// The real printer: the system's default printer (CUPS on Linux) through Qt
// PrintSupport, at its own resolution, without a dialog.

#include "system/printer.h"

namespace pictavo {

class DefaultPrinter : public Printer {
public:
    PrintOutcome printPage(PageOrientation orientation, const QString& documentName,
                           const PagePainter& paint) override;
};

}  // namespace pictavo
