#pragma once
// Opening a file the viewer reads from a folder: only a plain file (or a link
// to one) is opened. A named pipe is refused without waiting for a writer that
// may never come, and a device, whose bytes may never end, is refused too.
// (A pipe put in a file's place between the look and the opening still makes
// the opening wait.)

#include <QFile>
#include <QString>

namespace pictavo {

enum class PlainFileOpen {
    Opened,
    NotAFile,  // a pipe, device or socket; `error` is kNotAFileText
    Failed,    // missing, a folder, no access ...; `error` has the system's wording
};

inline const QString kNotAFileText = QStringLiteral("Not a file");

// A file the viewer reads, named by its path in the held form of
// native_name.h, which fileName() gives back whatever the file was opened by.
class PlainFile : public QFile {
public:
    explicit PlainFile(const QString& path) : path_(path) {}
    QString fileName() const override { return path_; }

private:
    QString path_;
};

// Opens `file` (not open) for reading when it is a plain file.
PlainFileOpen openPlainFile(PlainFile& file, QString& error);

}  // namespace pictavo
