#pragma once
// Process-wide values shared by the windows and modules. All live for the
// whole process.

#include <QString>
#include <QtGlobal>
#include <tuple>

namespace pictavo {

inline QString AppTitle = QStringLiteral("Pictavo");  // title of the program's messages
inline QString WinDir;            // the system folder, without a trailing separator
inline QString RegValue;          // value of the last GetRegValue
inline QString BrowserPath;       // the web browser's program file
inline bool StartedFromSuite = false;
inline bool OpenedByArgument = false;
inline qint16 ViewSeconds = 0;    // mirrored by the caption of the `seconds` label
inline QString CurrentFile;       // full path of the file being shown
inline qint32 NaturalWidth = 0;   // twips, picture in the full-screen view
inline qint32 NaturalHeight = 0;

// Every value above, to be saved and put back together (as tests do).
inline auto allGlobals() {
    return std::tie(AppTitle, WinDir, RegValue, BrowserPath, StartedFromSuite, OpenedByArgument,
                    ViewSeconds, CurrentFile, NaturalWidth, NaturalHeight);
}

}  // namespace pictavo
