/*
 * Turns the readable-ending list into a name test and into a file pattern.
 */
#include "core/browsing/picture_endings.h"

namespace pictavo {

bool hasReadablePictureEnding(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Only the text after the last dot counts, so 'a.tar.PNG' checks 'png'. A name with no dot
    // gives false.
    if (dot < 0)
        return false;
    return kReadablePictureEndings.contains(fileName.mid(dot + 1).toLower());
}

QString readablePicturesPattern()
{
    QStringList patterns;
    for (const QString& ending : kReadablePictureEndings)
        patterns << QStringLiteral("*.") + ending;
    return patterns.join(u';');
}

}  // namespace pictavo
