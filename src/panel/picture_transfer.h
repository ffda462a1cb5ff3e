#pragma once
// The transfer half of the print and transfer panel: keeping "Make Folder"
// and "Move Pictures Now" enabled only when they make sense, creating the
// destination folder, and moving the pictures of the source folder into the
// destination over the safe move engine.

#include <QObject>
#include <QString>
#include <array>
#include <chrono>
#include <memory>
#include <thread>

#include "core/forms/controls.h"
#include "core/forms/list_controls.h"
#include "core/transfer/move_worker.h"
#include "system/file_io.h"
#include "system/user_prompts.h"

namespace pictavo {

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

class PictureTransfer : public QObject, private MoveView {
    Q_OBJECT
public:
    // `files` defaults to the platform's file system.
    PictureTransfer(QObject* parent, const TransferControls& controls,
                    std::unique_ptr<FileIo> files = {});
    // Stops a running move as stopMove() does.
    ~PictureTransfer() override;

    // Runs when the text of box `index` changes, also when the program sets it.
    void pathBoxUpdate(int index);
    // Enables "Format Removeable Drive" exactly when the scan of Drive2 finds
    // a removable drive; keeps its state when the scan examines nothing.
    void formatButtonUpdate();
    void makeFolder();
    // Asks, then moves on a worker thread (MoveWorker): copying, checking
    // and deleting never hold up the window. The questions are asked here on
    // the UI thread while the worker waits for the answer.
    void movePicturesNow();
    // Exit, or the main window closing: a running move stops after the file
    // at hand (its temporary copy removed, no source deleted that was not
    // verified). Waits a few seconds for it; a worker stuck in a read of a
    // dead disk is left to end with the program.
    void stopMove();
    bool stopRequested() const;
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
    // The window's side of the move, called on the UI thread.
    void showMoveProgress(const MoveProgress& progress) override;
    // Points the main window's lists at the destination.
    void showDestination(const QString& folder) override;
    void moveEnded(const MoveEnd& end) override;
    // The sentence the format question adds for a drive that still holds
    // files: how many. Empty when it holds none, or none but hidden ones.
    QString filesLeftText(const QString& root) const;

    TransferControls c_;
    std::shared_ptr<FileIo> files_;
    Form4* picker_;
    bool moving_ = false;
    std::shared_ptr<MoveWorker> worker_;
    std::thread workerThread_;
    // How long a check of the file system on the UI thread may take.
    static constexpr std::chrono::milliseconds kCheckLimit{1500};
    // How long the count of the files on a drive to be formatted may take.
    static constexpr std::chrono::milliseconds kCountLimit{5000};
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
