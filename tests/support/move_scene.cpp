/*
 * Records the expected bytes of each photo and of each file already in the destination in two
 * maps, and writes them to disk through writeFile. After a move, nothingLost looks for each photo
 * in both folders, and nothingPartial walks the destination and requires each file to match one of
 * the maps byte for byte.
 */
#include "support/move_scene.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "support/fakes.h"

namespace pictavo::test {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

MoveScene::MoveScene(QString sourceFolder, QString destinationFolder)
    : sourceFolder_(std::move(sourceFolder)), destinationFolder_(std::move(destinationFolder)) {
    QDir().mkpath(sourceFolder_);
    QDir().mkpath(destinationFolder_);
}

QString MoveScene::addPhoto(const QString& name, qint64 size) {
    // Seeding the generator with the name's hash makes the same name give the same bytes.
    QRandomGenerator random(static_cast<quint32>(qHash(name)));
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) c = static_cast<char>(random.generate());
    // Adding a name a second time replaces its expected bytes.
    photos_.insert(name, bytes);
    return writeFile(source(name), bytes);
}

QString MoveScene::addExisting(const QString& name, const QByteArray& bytes) {
    existing_.insert(name, bytes);
    return writeFile(destination(name), bytes);
}

::testing::AssertionResult MoveScene::nothingLost() const {
    for (auto it = photos_.cbegin(); it != photos_.cend(); ++it) {
        const QString& name = it.key();
        // A file that cannot be read gives empty bytes, so a photo of size zero is counted as
        // present even when it is in neither folder.
        if (fileBytes(source(name)) != it.value() && fileBytes(destination(name)) != it.value())
            return ::testing::AssertionFailure() << "photo lost: " << name.toStdString();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MoveScene::nothingPartial() const {
    const QFileInfoList entries =
        QDir(destinationFolder_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // Any name that starts with a dot counts as a temporary file, whatever it holds.
        if (name.startsWith(u'.'))
            return ::testing::AssertionFailure() << "temporary file left: " << name.toStdString();
        const QByteArray bytes = fileBytes(entry.filePath());
        // A name found in both maps passes when its bytes match either one.
        const bool whole = (photos_.contains(name) && bytes == photos_.value(name)) ||
                           (existing_.contains(name) && bytes == existing_.value(name));
        if (!whole)
            return ::testing::AssertionFailure()
                   << "partial or unknown file under a real name: " << name.toStdString() << " ("
                   << bytes.size() << " bytes)";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace pictavo::test
