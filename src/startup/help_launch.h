#pragma once
// The main window's Help button and the start-up screen's Visit Our Site
// button: both open a page in the browser that FindBrowser found.

#include <QString>

namespace pictavo {

class Form1;

// The vendor's web site.
inline const QString kVendorSite = QStringLiteral("https://pictavo.example/");
// The help page, in the program's folder.
inline const QString kHelpPage = QStringLiteral("Viewer.htm");

// Opens the help page of the program's folder in the browser.
void ShowHelp(const QString& programFolder);

// Opens the vendor's web site in the browser; the help page must be present.
void VisitSite(const QString& programFolder);

// Makes the main window's Help button show the help page.
void ConnectHelpButton(Form1& form, const QString& programFolder);

}  // namespace pictavo
