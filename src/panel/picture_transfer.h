#pragma once
// The transfer half of the print and transfer panel: keeping "Make Folder"
// and "Move Pictures Now" enabled only when they make sense, creating the
// destination folder, and moving the pictures of the source folder into the
// destination over the safe move engine.

#include <QObject>
#include <QString>
#include <array>
#include <memory>

#include "core/forms/controls.h"
#include "core/forms/list_controls.h"
#include "system/file_io.h"

namespace pictavo {

struct MoveProgress;
class Form4;

// The panel's controls and the main window's lists the transfer uses.
struct TransferControls {
    std::array<TextBox*, 2> Text2;           // source box, destination box
    std::array<CommandButton*, 6> Command5;  // browse, browse, Move, Make Folder, Format, Find
    DriveListBox* Drive2 = nullptr;
    FileListBox* File2 = nullptr;
    Label* progress = nullptr;  // shows how far a move has come
    // The main window.
    OptionButton* Option2 = nullptr;
    ComboBox* Combo1 = nullptr;
    DriveListBox* Drive1 = nullptr;
    DirListBox* Dir1 = nullptr;
    FileListBox* File1 = nullptr;
};

namespace command5 {
enum : int { SourceBrowse, DestinationBrowse, MoveNow, MakeFolder, Format, FindCardReader };
}

class PictureTransfer : public QObject {
    Q_OBJECT
public:
    // `files` defaults to the platform's file system.
    PictureTransfer(QObject* parent, const TransferControls& controls,
                    std::unique_ptr<FileIo> files = {});
    ~PictureTransfer() override;

    // Runs when the text of box `index` changes, also when the program sets it.
    void pathBoxUpdate(int index);
    // Enables "Format Removeable Drive" exactly when the scan of Drive2 finds
    // a removable drive; keeps its state when the scan examines nothing.
    void formatButtonUpdate();
    void makeFolder();
    void movePicturesNow();
    void findCardReader();
    // Asks for any file in the folder to move pictures from.
    void sourceBrowse();
    // Opens the desktop's format dialog for the chosen removable drive;
    // never formats by itself.
    void formatRemoveableDrive();
    bool moving() const { return moving_; }
    // The folder picker that the destination browse opens.
    Form4& picker() { return *picker_; }
    // Lets a test read the files through a fault-injecting port.
    void useFileIo(std::unique_ptr<FileIo> files);

private:
    void command5Click(int index);
    void showProgress(const MoveProgress& progress);
    // Asks with OK and Cancel after a failure; true to go on.
    bool reportFailure(const QString& errorText, const QString& what, const QString& name);

    TransferControls c_;
    std::unique_ptr<FileIo> files_;
    Form4* picker_;
    bool moving_ = false;
};

inline const QString kSourceBrowseTitle =
    QStringLiteral("Choose any file in the folder to move pictures from");

// The desktop's format dialog, started for one block device.
inline const QString kFormatProgram = QStringLiteral("gnome-disks");
inline const QString kFormatProgramMissingText =
    QStringLiteral("The disk format program gnome-disks could not be started. Is it installed?");

// True when an ordinary file (not hidden, not a folder) matches `pattern`: a
// path whose last part may hold wildcards; a path ending in a separator
// looks inside the folder it names.
bool hasOrdinaryFile(const QString& pattern);

}  // namespace pictavo
