/*
 * Splits a folder's file names into three groups: pictures the pattern matches, sidecars of those
 * pictures, and files that stay. Pictures are indexed under their lower-cased full name and their
 * name without its ending. A sidecar's name, with its own ending removed, then finds every picture
 * it may belong to.
 */
#include "core/transfer/card_contents.h"

#include <QSet>

#include "core/browsing/file_pattern.h"

namespace pictavo {

namespace {

const QStringList kSidecarEndings = {"xmp", "thm", "aae"};

// The name up to its last dot; the whole name when it has none.
QString withoutEnding(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at position 0, as in ".xmp", marks a hidden name with no ending, so the whole name is
    // returned.
    return dot <= 0 ? name : name.left(dot);
}

}  // namespace

bool isSidecarName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // Because the dot must come after position 0, a bare ".xmp" is not a sidecar.
    return dot > 0 && kSidecarEndings.contains(name.mid(dot + 1).toLower());
}

CardContents sortCard(const QStringList& fileNames, const QString& picturePattern) {
    CardContents card;
    card.pictures = filterByPattern(fileNames, picturePattern);
    const QSet<QString> pictures(card.pictures.cbegin(), card.pictures.cend());
    // Pictures by each name a sidecar may carry before its own ending.
    QHash<QString, QStringList> picturesByStem;
    for (const QString& picture : std::as_const(card.pictures)) {
        // "IMG_0001.JPG" is indexed under "img_0001.jpg" and "img_0001". "IMG_0001.CR2" also lands
        // under "img_0001", so "IMG_0001.XMP" is given to both.
        picturesByStem[picture.toLower()] << picture;
        const QString stem = withoutEnding(picture).toLower();
        if (stem != picture.toLower()) picturesByStem[stem] << picture;
    }
    for (const QString& name : fileNames) {
        // A name the pattern matched is never treated as a sidecar, even if it ends in a sidecar
        // ending.
        if (pictures.contains(name)) continue;
        const QStringList owners = isSidecarName(name)
                                       ? picturesByStem.value(withoutEnding(name).toLower())
                                       : QStringList();
        if (owners.isEmpty()) {
            // Names starting with a dot are left out of staying, so hidden files never appear
            // there.
            if (!name.startsWith(u'.')) card.staying << name;
            continue;
        }
        card.sidecars << name;
        for (const QString& picture : owners) card.sidecarsOf[picture] << name;
    }
    return card;
}

}  // namespace pictavo
