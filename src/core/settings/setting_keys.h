#pragma once
// Every settings key the program reads or writes, each named once: the
// application, the section and the key. Key names match without regard to
// case in every store.

#include <QString>

namespace pictavo {

struct SettingKey {
    QString app;
    QString section;
    QString key;
};

namespace setting {

inline const QString kPictavo = QStringLiteral("Pictavo");
inline const QString kSuite = QStringLiteral("Oxlin");  // the companion suite
inline const QString kSettings = QStringLiteral("Settings");
inline const QString kContent = QStringLiteral("Content");

// The main window as it was left, restored at the next start.
inline const SettingKey ImageWidth{kPictavo, kSettings, QStringLiteral("ImageWidth")};
inline const SettingKey ImageHeight{kPictavo, kSettings, QStringLiteral("ImageHeight")};
inline const SettingKey Seconds{kPictavo, kSettings, QStringLiteral("Seconds")};
inline const SettingKey LastPath{kPictavo, kSettings, QStringLiteral("LastPath")};
inline const SettingKey LastPattern{kPictavo, kSettings, QStringLiteral("LastPattern")};
// The viewer that was active: kPictureViewer or kTextViewer.
inline const SettingKey LastWindow{kPictavo, kSettings, QStringLiteral("LastWindow")};
inline const QString kPictureViewer = QStringLiteral("1");
inline const QString kTextViewer = QStringLiteral("2");
// The paint program that Edit opens.
inline const SettingKey Paint{kPictavo, kSettings, QStringLiteral("Paint")};
// Set once the notice about the full-screen help has been shown.
inline const SettingKey ShowHelp{kPictavo, kContent, QStringLiteral("ShowHelp")};
// The web browser's program file, found once and then read from here.
inline const SettingKey Help{kPictavo, kContent, QStringLiteral("Help")};
// Pictavo's own folder, written at every start.
inline const SettingKey AppPath{kPictavo, kContent, QStringLiteral("AppPath")};
// "1" when the last print was printer-controlled, else "0".
inline const SettingKey PrinterControlled{kPictavo, kContent, QStringLiteral("PrinterControlled")};
// The folders pictures are moved from and to. Make Folder writes the destination as "MoveTo",
// the same key to every store, which ignores the case of key names.
inline const SettingKey MoveFrom{kPictavo, kContent, QStringLiteral("MoveFrom")};
inline const SettingKey Moveto{kPictavo, kContent, QStringLiteral("Moveto")};
inline const SettingKey MoveTo{kPictavo, kContent, QStringLiteral("MoveTo")};
// The companion suite's folder, which holds its launcher.
inline const SettingKey SuiteAppPath{kSuite, kContent, QStringLiteral("AppPath")};

// A user's file pattern: slots 1 to 4 for pictures, 5 to 8 for texts.
inline SettingKey patternSlot(int slot) {
    return {kPictavo, kSettings, QStringLiteral("Type%1").arg(slot)};
}

}  // namespace setting

}  // namespace pictavo
