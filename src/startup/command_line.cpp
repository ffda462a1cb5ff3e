#include "startup/command_line.h"

#include <QDir>
#include <QFileInfo>

#include "core/browsing/picture_endings.h"
#include "core/browsing/unsupported_endings.h"
#include "core/settings/settings.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/paths.h"
#include "system/shell_places.h"

namespace pictavo {

namespace {

const QString kNotRecognized = QStringLiteral("Not a recogonized format.");

const struct {
    const char* extension;
    Viewer viewer;
} kBuiltInTypes[] = {
    {".jpg", Viewer::Picture}, {".jpe", Viewer::Picture}, {".jpeg", Viewer::Picture},
    {".bmp", Viewer::Picture}, {".gif", Viewer::Picture}, {".wmf", Viewer::Picture},
    {".txt", Viewer::Text},    {".bat", Viewer::Text},    {".ini", Viewer::Text},
    {".log", Viewer::Text},    {".dat", Viewer::Text},
};

QString withoutEndQuotes(QString text) {
    if (text.endsWith(QLatin1Char('"'))) text.chop(1);
    if (text.startsWith(QLatin1Char('"'))) text.remove(0, 1);
    return text;
}

// The failure path: a message, then the main window.
bool openFailed(const QString& text, const MainWindowAccess& mainWindow) {
    MsgBox(text.isEmpty() ? QStringLiteral("Cannot open file")
                          : text + QStringLiteral(" is a bad command."));
    mainWindow().show();
    return true;
}

std::optional<Viewer> builtInKind(const QString& extension) {
    for (const auto& type : kBuiltInTypes)
        if (extension == QLatin1String(type.extension)) return type.viewer;
    return std::nullopt;
}

// The built-in table, then the formats the picture viewer reads beyond it
// (".png", ".heic", the camera RAW endings ...): a phone's or a camera's
// picture opens in the viewer that shows it, whatever the user's types say.
std::optional<Viewer> knownKind(const QString& extension) {
    if (const std::optional<Viewer> builtIn = builtInKind(extension)) return builtIn;
    if (hasReadablePictureEnding(extension)) return Viewer::Picture;
    return std::nullopt;
}

qsizetype lastSeparator(const QString& path) {
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator()));
}

// The entry the name stands for: the one spelled exactly so, else the first
// that differs only in letter case; -1 when none does. On a file system where
// "A.jpg" and "a.jpg" are two files, the one named is the one shown.
int namedEntry(const QStringList& items, const QString& name) {
    if (const qsizetype exact = items.indexOf(name); exact >= 0) return int(exact);
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).toLower() == name.toLower()) return i;
    return -1;
}

// Makes the named file the current and selected entry, which shows it; the
// first entry when the list does not hold it.
void selectNamedFile(FileListBox* list, const QString& name) {
    const int entry = namedEntry(list->items(), name);
    if (entry >= 0)
        list->userClick(entry);
    else
        list->setListIndex(0);
}

}  // namespace

QString CommandLineText(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

std::optional<QString> CommandLineExtension(const QString& fileName) {
    const qsizetype size = fileName.size();
    if (size >= 4 && fileName.at(size - 4) == QLatin1Char('.')) return fileName.right(4).toLower();
    if (size >= 5 && fileName.at(size - 5) == QLatin1Char('.')) return fileName.right(5).toLower();
    return std::nullopt;
}

std::optional<Viewer> CommandLineFileKind(const QString& extension) {
    if (const std::optional<Viewer> known = knownKind(extension)) return known;
    const QString pattern = QLatin1Char('*') + extension;
    for (int slot = 1; slot <= 8; ++slot) {
        const QString stored = ReadSetting(setting::patternSlot(slot));
        if (stored.toLower() == pattern) return slot <= 4 ? Viewer::Picture : Viewer::Text;
    }
    return std::nullopt;
}

std::optional<QString> CommandLinePicturePath(const QString& commandLine, bool withUserTypes) {
    const QString text = withoutEndQuotes(commandLine);
    if (text.isEmpty() || !IsLocalAbsolutePath(text) || !FileExists(text)) return std::nullopt;
    const qsizetype cut = lastSeparator(text);
    const QString fileName = text.mid(cut + 1);
    const std::optional<QString> extension = CommandLineExtension(fileName.toLower());
    if (!extension) return std::nullopt;
    const std::optional<Viewer> kind =
        withUserTypes ? CommandLineFileKind(*extension) : knownKind(*extension);
    if (kind != Viewer::Picture) return std::nullopt;
    if (isRefusedEnding(fileName) || isIconEnding(fileName)) return std::nullopt;
    // The folder list cleans the folder as it opens it.
    const QString folder = QDir::cleanPath(QFileInfo(text.left(cut + 1)).absoluteFilePath());
    return joinPath(folder, fileName);
}

bool OpenCommandLineFile(const QString& commandLine, const MainWindowAccess& mainWindow) {
    const QString text = withoutEndQuotes(commandLine);
    if (text.isEmpty() || !IsLocalAbsolutePath(text) || !FileExists(text))
        return openFailed(text, mainWindow);

    const MainWindowControls w = mainWindow();
    w.Drive1->setDrive(text);
    const qsizetype cut = lastSeparator(text);
    if (!w.Dir1->setPath(text.left(cut + 1))) return openFailed(text, mainWindow);
    const QString fileName = text.mid(cut + 1);

    const std::optional<QString> extension = CommandLineExtension(fileName);
    const std::optional<Viewer> kind =
        extension ? CommandLineFileKind(*extension) : std::optional<Viewer>();
    if (!kind) {
        // The drive and folder stay set in the hidden main window.
        MsgBox(kNotRecognized);
        return false;
    }

    const QString pattern = QLatin1Char('*') + *extension;
    if (*kind == Viewer::Text) {
        w.Option1->setValue(true);
        w.Combo1->setVisible(false);
        w.Combo2->setVisible(true);
        w.Combo2->setText(pattern);
    } else {
        w.Option2->setValue(true);
        w.Combo2->setVisible(false);
        w.Combo1->setVisible(true);
        w.Combo1->setText(pattern);
    }
    OpenedByArgument = true;
    w.File1->relist(w.Dir1->path(), pattern);
    selectNamedFile(w.File1, fileName);
    w.show();
    return true;
}

}  // namespace pictavo
