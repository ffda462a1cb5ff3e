/*
 * Maps each viewer to four settings slots and builds its pattern lists from the built-in constants
 * plus the non-empty slots. firstFreeSlot and storePattern are how the add-type dialog adds a
 * pattern.
 */
#include "core/browsing/file_types.h"

#include "core/browsing/picture_endings.h"
#include "core/settings/settings.h"

namespace pictavo {

int firstSlot(Viewer viewer) { return viewer == Viewer::Picture ? 1 : 5; }

QStringList storedPatterns(Viewer viewer) {
    QStringList out;
    // Slots run from firstSlot to firstSlot+3, that is 1-4 or 5-8.
    for (int slot = firstSlot(viewer); slot < firstSlot(viewer) + 4; ++slot) {
        QString value = ReadSetting(setting::patternSlot(slot));
        if (!value.isEmpty()) out << value;
    }
    return out;
}

QStringList patternList(Viewer viewer) {
    // Order: the single built-ins, the user slots, the combined built-in entry, then every file.
    if (viewer == Viewer::Picture)
        return kPicturePatterns + storedPatterns(viewer) +
               QStringList{kAllPicturesPattern, kEveryFilePattern};
    return kTextPatterns + storedPatterns(viewer) +
           QStringList{kAllTextsPattern, kEveryFilePattern};
}

QString movedPicturesPattern() {
    return (QStringList{kAllPicturesPattern, readablePicturesPattern()} +
            storedPatterns(Viewer::Picture))
        .join(u';');
}

std::optional<int> firstFreeSlot(Viewer viewer) {
    for (int slot = firstSlot(viewer); slot < firstSlot(viewer) + 4; ++slot)
        if (ReadSetting(setting::patternSlot(slot)).isEmpty()) return slot;
    return std::nullopt;
}

void storePattern(int slot, const QString& pattern) {
    WriteSetting(setting::patternSlot(slot), pattern);
}

PatternCheck checkPattern(const QString& typed) {
    if (typed.isEmpty()) return PatternCheck::Empty;
    // Examples: 'bmp' gives ThreeCharacters, '*.bmp' gives Valid, and '*.jpeg' or '.bmp' gives
    // WrongFormat.
    if (typed.size() == 3) return PatternCheck::ThreeCharacters;
    if (typed.size() != 5 || !typed.startsWith(QStringLiteral("*.")))
        return PatternCheck::WrongFormat;
    return PatternCheck::Valid;
}

}  // namespace pictavo
