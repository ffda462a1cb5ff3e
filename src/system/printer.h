#pragma once
// Port: the default printer. The real adapter prints on the system's default
// printer without a dialog; tests print into PDF files.

#include <QString>
#include <functional>

class QPainter;

namespace pictavo {

// What the user is told when there is no printer to print on.
inline constexpr char kNoPrinterMessage[] = "No printer is installed.";

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// Draws the page. The painter's origin is the top-left of the printable area
// and its unit one device dot; `dotsPerInch` is the device's resolution.
// Returns false to abandon the page: nothing is printed.
using PagePainter = std::function<bool(QPainter& painter, double dotsPerInch)>;

struct PrintOutcome {
    bool printed = false;
    QString error;  // why the printer could not print; empty when the page was abandoned
};

class Printer {
public:
    virtual ~Printer() = default;
    // Prints one page, drawn by `paint`, as a document of its own.
    virtual PrintOutcome printPage(PageOrientation orientation, const QString& documentName,
                                   const PagePainter& paint) = 0;
};

}  // namespace pictavo
