/*
 * Makes the symbol font available: a copy already installed ends the check at once; otherwise the
 * copy beside the program is copied into the fonts folder and registered, and when registration
 * says a restart is needed the user is told and the program ends. A font found in neither place is
 * reported but does not stop the start-up.
 */
#include "startup/font_check.h"

#include <QDir>

#include "startup/copy_new_file.h"
#include "system/file_existence.h"
#include "system/message.h"
#include "system/program_end.h"
#include "system/shell_places.h"

namespace pictavo {

namespace {
const QString kFontMissing = QStringLiteral(
    "Pictavo cannot be displayed properly, the font WingDing is not installed. You can download "
    "the font from Microsoft or extract it from from your Windows cabinet files and install it.");
const QString kRestart = QStringLiteral(
    "You need to reboot your computer. Pictavo just installed the font WingDing, and Windows "
    "needs to load the font.");
}  // namespace

FontCheckOutcome FontCheck(const QString& programFolder,
                           const std::function<bool(const QString&)>& registerFont) {
    const QString installed = FontsFolder() + QLatin1Char('/') + kSymbolFontFile;
    if (FileExists(installed)) return FontCheckOutcome::GoOn;
    const QString beside = programFolder + QLatin1Char('/') + kSymbolFontFile;
    if (!FileExists(beside)) {
        MsgBox(kFontMissing, Buttons::Ok, MessageIcon::Critical);
        return FontCheckOutcome::GoOn;
    }

    // A failed copy is not reported; the copy beside the program then serves
    // the running program.
    QDir().mkpath(FontsFolder());
    CopyToNewFile(beside, installed);
    // The copy's result is ignored, so the file is checked again here; after a failed copy, the
    // file beside the program is the one registered.
    const QString usable = FileExists(installed) ? installed : beside;
    const bool usableNow = registerFont ? registerFont(usable) : RegisterInstalledFont(usable);
    if (usableNow) return FontCheckOutcome::GoOn;

    MsgBox(kRestart);
    EndProgram();
    return FontCheckOutcome::ProgramEnds;
}

}  // namespace pictavo
