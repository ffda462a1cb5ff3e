#pragma once
// The three browsing lists: drives, folders, files.

#include "core/forms/controls.h"
#include "system/drive_table.h"

namespace pictavo {

class FileListBox : public Control {
    Q_OBJECT
public:
    using Control::Control;
    QString path() const { return path_; }
    // Changing the folder reads it; the selection is lost.
    void setPath(const QString& folder);
    QString pattern() const { return pattern_; }
    // Changing the pattern lists the folder's files anew with it.
    void setPattern(const QString& pattern);
    // Reads the folder again.
    void refresh();
    // Sets folder and pattern and reads the folder once.
    void relist(const QString& folder, const QString& pattern);

    const QStringList& items() const { return items_; }
    int listCount() const { return static_cast<int>(items_.size()); }
    int listIndex() const { return listIndex_; }
    // Raises `clicked` when the selection changes.
    void setListIndex(int index);
    // The selected entry's name, or empty text.
    QString fileName() const;
    // The user's click on an entry: selects it and always raises `clicked`.
    void userClick(int index);
    // Selects the entry of that name, if the list holds it, without raising
    // `clicked`: for a list read again under a file that is shown already.
    void keepSelected(const QString& name);
    void keyPress(int characterCode) { emit keyPressed(characterCode); }

signals:
    void clicked();
    void keyPressed(int characterCode);

private:
    void applyPattern();
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
    QStringList allNames_;
    QStringList items_;
    int listIndex_ = -1;
};

class DirListBox : public Control {
    Q_OBJECT
public:
    using Control::Control;
    QString path() const { return path_; }
    // False when the folder does not exist; raises `change` when the folder
    // changes, unless `raiseChange` is false.
    bool setPath(const QString& folder, bool raiseChange = true);
    const QStringList& subfolders() const { return subfolders_; }
    void refresh();
signals:
    void change();

private:
    QString path_;
    QStringList subfolders_;
};

class DriveListBox : public Control {
    Q_OBJECT
public:
    using Control::Control;
    // Reads the drive table again.
    void reload();
    const QList<Drive>& drives() const { return drives_; }
    QString drive() const { return drive_; }  // the root of the shown drive
    // Shows the drive that holds the path; raises `change` when it changes,
    // unless `raiseChange` is false.
    void setDrive(const QString& path, bool raiseChange = true);
    // The drive root that holds the path: the longest matching mount point.
    QString driveOf(const QString& path) const;
    // Text of an entry as the list shows it.
    static QString entryText(const Drive& drive);
signals:
    void change();

private:
    QList<Drive> drives_;
    QString drive_;
};

}  // namespace pictavo
