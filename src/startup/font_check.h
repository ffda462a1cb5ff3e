#pragma once
// Making sure the symbol font of the main window's arrow buttons is
// installed: a copy that lies beside the program is installed into the
// user's fonts folder.

#include <QString>
#include <functional>

namespace pictavo {

// The font file, in the fonts folder and beside the program.
inline const QString kSymbolFontFile = QStringLiteral("WingDing.ttf");

enum class FontCheckOutcome {
    GoOn,         // the start-up goes on
    ProgramEnds,  // the font was installed for the next start: the program ended
};

// Runs the font check. `registerFont` makes the installed file known (the
// platform's RegisterInstalledFont unless a test gives another); when it
// answers that the system must start again first, the user is told so and the
// program ends.
FontCheckOutcome FontCheck(const QString& programFolder,
                           const std::function<bool(const QString&)>& registerFont = {});

}  // namespace pictavo
