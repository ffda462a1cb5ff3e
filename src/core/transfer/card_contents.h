#pragma once
// What of a card's folder leaves it in a move: the pictures (the names the
// picture patterns match), each with its sidecar files, and what stays.
//
// A sidecar holds what belongs to a picture (its edits, ratings, a phone's
// adjustments, a camera's thumbnail): a file ending in .xmp, .thm or .aae, in
// any letter case, whose name without that ending is the picture's name with
// or without its own ending ("IMG_0001.XMP" and "IMG_0001.JPG.xmp" belong to
// "IMG_0001.JPG"), letter case aside. A RAW+JPEG pair shares its sidecar.

#include <QHash>
#include <QString>
#include <QStringList>

namespace pictavo {

struct CardContents {
    QStringList pictures;                    // in the order of the names given
    QHash<QString, QStringList> sidecarsOf;  // a picture's sidecars, in that order
    QStringList sidecars;                    // every sidecar of some picture
    // Files that are neither pictures nor their sidecars (videos, a sidecar
    // whose picture is not there), hidden ones left out.
    QStringList staying;
};

// Sorts the names of a folder's regular files.
CardContents sortCard(const QStringList& fileNames, const QString& picturePattern);

bool isSidecarName(const QString& name);

}  // namespace pictavo
