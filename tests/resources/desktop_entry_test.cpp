// The desktop entry that offers Pictavo in the file manager's "Open With":
// valid for the desktop's own checker, listing a MIME type for every format
// the picture viewer reads, and none the program cannot show.

#include <gtest/gtest.h>

#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include "core/browsing/file_types.h"
#include "core/browsing/picture_endings.h"

namespace pictavo {
namespace {

const QString kEntry = QStringLiteral(PICTAVO_TEST_DATA "/../../resources/desktop/pictavo.desktop");

QStringList entryMimeTypes() {
    QFile file(kEntry);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << kEntry.toStdString();
    QTextStream lines(&file);
    while (!lines.atEnd()) {
        const QString line = lines.readLine();
        if (line.startsWith(QLatin1String("MimeType=")))
            return line.mid(9).split(u';', Qt::SkipEmptyParts);
    }
    return {};
}

// The endings of the built-in patterns of both viewers, without "*.".
QStringList builtInEndings() {
    QStringList endings;
    for (const QString& pattern : kPicturePatterns + kTextPatterns)
        for (const QString& part : pattern.split(u';')) endings << part.mid(2);
    return endings;
}

TEST(DesktopEntry, PassesTheDesktopsOwnCheckWithoutARemark) {
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral("desktop-file-validate"), {kEntry});
    ASSERT_TRUE(check.waitForStarted())
        << "desktop-file-validate is missing: scripts/install-deps.sh installs desktop-file-utils";
    ASSERT_TRUE(check.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(check.readAll());
    EXPECT_EQ(check.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(check.exitCode(), 0) << said.toStdString();
    EXPECT_EQ(said, QString()) << "a warning or hint";
}

// A phone's HEIC, a camera's DNG or NEF: the file manager offers Pictavo for
// each picture it shows, by the type the system's MIME database gives it.
TEST(DesktopEntry, OffersEveryFormatThePictureViewerReads) {
    const QStringList offered = entryMimeTypes();
    ASSERT_FALSE(offered.isEmpty());
    const QMimeDatabase database;
    int typed = 0;
    for (const QString& ending : kReadablePictureEndings) {
        SCOPED_TRACE(ending.toStdString());
        const QList<QMimeType> types = database.mimeTypesForFileName(QStringLiteral("x.") + ending);
        // Some RAW endings (".3fr", ".iiq" ...) have no type of their own.
        if (types.isEmpty()) continue;
        ++typed;
        const QMimeType& type = types.first();
        const QStringList names = QStringList{type.name()} + type.aliases();
        const bool listed = std::any_of(names.begin(), names.end(), [&](const QString& name) {
            return offered.contains(name);
        });
        EXPECT_TRUE(listed) << "no " << type.name().toStdString() << " in the entry";
    }
    // The database was read: the web, phone and common RAW formats all have types.
    EXPECT_GE(typed, 15);
}

// The other way round: nothing offered that the program would refuse.
TEST(DesktopEntry, OffersOnlyTypesOfTheProgramsOwnEndings) {
    const QStringList known = builtInEndings() + kReadablePictureEndings;
    const QMimeDatabase database;
    const QStringList offered = entryMimeTypes();
    ASSERT_FALSE(offered.isEmpty());
    for (const QString& name : offered) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^[a-z]+/[a-z0-9.+-]+$")).match(name).hasMatch());
        const QMimeType type = database.mimeTypeForName(name);
        ASSERT_TRUE(type.isValid()) << "unknown to the MIME database";
        const QStringList suffixes = type.suffixes();
        EXPECT_TRUE(
            std::any_of(suffixes.begin(), suffixes.end(),
                        [&](const QString& suffix) { return known.contains(suffix.toLower()); }))
            << "none of " << suffixes.join(' ').toStdString() << " is an ending Pictavo opens";
    }
}

}  // namespace
}  // namespace pictavo
