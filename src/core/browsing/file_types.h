#pragma once
// The file patterns of the two viewers: built-in lists, the user's slots
// "Type1" to "Type4" (pictures) and "Type5" to "Type8" (texts).

#include <QStringList>
#include <optional>

namespace pictavo {

enum class Viewer { Picture, Text };

inline const QStringList kPicturePatterns = {"*.bmp", "*.gif", "*.wmf", "*.jpg;*.jpeg", "*.ico"};
inline const QString kAllPicturesPattern = QStringLiteral("*.bmp;*.gif;*.wmf;*.jpg;*.jpeg");
inline const QStringList kTextPatterns = {"*.txt", "*.ini", "*.dat", "*.bat", "*.log"};
inline const QString kAllTextsPattern = QStringLiteral("*.txt;*.ini;*.dat;*.log;*.bat");
inline const QString kEveryFilePattern = QStringLiteral("*.*");

// The slot numbers of a viewer: 1-4 for pictures, 5-8 for texts.
int firstSlot(Viewer viewer);
// The non-empty slot values of the viewer, in slot order.
QStringList storedPatterns(Viewer viewer);
// The full list of a pattern box as the load builds it.
QStringList patternList(Viewer viewer);
// The patterns the picture move takes off a card (its hidden list File2):
// every picture the picture viewer shows. The built-in picture types joined,
// then the further formats it reads (PNG, TIFF, WebP, HEIC, HEIF, AVIF and
// camera RAW, picture_endings.h), then the user's picture slots.
QString movedPicturesPattern();
// The first slot whose value is empty.
std::optional<int> firstFreeSlot(Viewer viewer);
void storePattern(int slot, const QString& pattern);

enum class PatternCheck { Valid, Empty, ThreeCharacters, WrongFormat };
PatternCheck checkPattern(const QString& typed);

}  // namespace pictavo
