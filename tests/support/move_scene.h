#pragma once
// A camera card's folder of photos and a destination folder, with the two
// checks that every test of moving pictures makes: no photo is lost, and no
// partial file lies under a real name.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>
#include <QString>

namespace pictavo::test {

class MoveScene {
public:
    MoveScene(QString sourceFolder, QString destinationFolder);

    // A photo of random bytes in the source folder; returns its path.
    QString addPhoto(const QString& name, qint64 size);
    // A file that is in the destination folder before the move.
    QString addExisting(const QString& name, const QByteArray& bytes);

    QString source(const QString& name) const { return sourceFolder_ + '/' + name; }
    QString destination(const QString& name) const { return destinationFolder_ + '/' + name; }
    const QByteArray& photo(const QString& name) const { return photos_.find(name).value(); }

    // Every photo is still in the source folder or, whole, in the destination.
    ::testing::AssertionResult nothingLost() const;
    // Every file under a real name in the destination is whole (a photo or a
    // file that was there before), and no temporary file is left.
    ::testing::AssertionResult nothingPartial() const;

private:
    QString sourceFolder_;
    QString destinationFolder_;
    QMap<QString, QByteArray> photos_;
    QMap<QString, QByteArray> existing_;
};

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

}  // namespace pictavo::test
