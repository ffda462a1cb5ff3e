/*
 * The picture-transfer panel's commands. The six Command5 buttons are dispatched by index. Any
 * edit to the source or destination box re-checks both paths and decides whether Make Folder and
 * Move Now are enabled. The removable-drive scan of Drive2's list enables Format, finds the card
 * reader and picks the drive to format. Checks that touch the file system run through answerWithin
 * with a time limit, so a slow card or share does not hang the panel.
 */
#include "panel/picture_transfer.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "core/browsing/folder_lists.h"
#include "core/settings/settings.h"
#include "core/transfer/files_left.h"
#include "panel/drive_information.h"
#include "panel/folder_picker.h"
#include "system/file_existence.h"
#include "system/globals.h"
#include "system/make_folder_path.h"
#include "system/message.h"
#include "system/native_name.h"
#include "system/ports.h"
#include "system/program_starter.h"
#include "system/time_limited.h"
#include "system/timing.h"
#include "system/user_prompts.h"

namespace pictavo {

namespace {

const QChar kSeparator = QDir::separator();

bool equalIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

bool hasOrdinaryFile(const QString& pattern) {
    const int cut = pattern.lastIndexOf(kSeparator);
    const QString folder = cut < 0 ? QStringLiteral(".") : pattern.left(cut + 1);
    QString name = cut < 0 ? pattern : pattern.mid(cut + 1);
    if (name.isEmpty()) name = QStringLiteral("*");
    if (folder.isEmpty()) return false;
    // The wildcard match is case-sensitive and runs against matchableName. Only entries that
    // foundBySearch accepts can count.
    const QRegularExpression wildcard = QRegularExpression::fromWildcard(name, Qt::CaseSensitive);
    const std::vector<FolderEntry> entries = entriesToList(*makeSystemFileIo(), folder);
    return std::any_of(entries.begin(), entries.end(), [&](const FolderEntry& entry) {
        return foundBySearch(entry) && wildcard.match(matchableName(entry.name)).hasMatch();
    });
}

PictureTransfer::PictureTransfer(QObject* parent, const TransferControls& controls,
                                 std::unique_ptr<FileIo> files)
    : QObject(parent),
      c_(controls),
      files_(files ? std::move(files) : makeSystemFileIo()),
      picker_(new Form4(controls.Text2[1], controls.Dir1, this)) {
    for (int i = 0; i < 2; ++i)
        connect(c_.Text2[i], &TextBox::change, this, [this, i] { pathBoxUpdate(i); });
    for (int i = 0; i < 6; ++i)
        connect(c_.Command5[i], &CommandButton::clicked, this, [this, i] { command5Click(i); });
    connect(c_.Drive2, &DriveListBox::change, this, &PictureTransfer::formatButtonUpdate);
}

void PictureTransfer::useFileIo(std::unique_ptr<FileIo> files) { files_ = std::move(files); }

void PictureTransfer::command5Click(int index) {
    // Each button click scans the drives again first, so Format's state is current before any
    // command runs.
    formatButtonUpdate();
    switch (index) {
        case command5::SourceBrowse:
            sourceBrowse();
            break;
        case command5::DestinationBrowse:
            picker_->open(c_.Text2[1]->text());
            break;
        case command5::MoveNow:
            movePicturesNow();
            break;
        case command5::MakeFolder:
            makeFolder();
            break;
        case command5::Format:
            formatRemoveableDrive();
            break;
        case command5::FindCardReader:
            findCardReader();
            break;
        default:
            break;
    }
}

void PictureTransfer::formatButtonUpdate() {
    bool found = false;
    const int examined = scanRemovableDrives(c_.Drive2->drives(), [&](int, const Drive&) {
        found = true;
        return ScanStep::Stop;
    });
    // A removable drive enables Format, and a scan that examined drives but found none disables
    // it. When no entry was examined at all, for example a list holding only the first drive and
    // drive B, the button keeps its state.
    if (found)
        c_.Command5[command5::Format]->setEnabled(true);
    else if (examined > 0)
        c_.Command5[command5::Format]->setEnabled(false);
}

void PictureTransfer::pathBoxUpdate(int index) {
    TextBox* source = c_.Text2[0];
    TextBox* destination = c_.Text2[1];
    CommandButton* makeFolderButton = c_.Command5[command5::MakeFolder];
    CommandButton* moveButton = c_.Command5[command5::MoveNow];
    const auto disableBoth = [&] {
        makeFolderButton->setEnabled(false);
        moveButton->setEnabled(false);
    };

    // Each removal changes a box and so runs this update again inside this one.
    for (;;) {
        // Spaces are removed one at a time, leading ones in the source box first. Each setText
        // fires a change that runs a nested update, which trims the rest. The outer loop then
        // finds nothing left and stops.
        if (source->text().startsWith(' '))
            source->setText(source->text().mid(1));
        else if (destination->text().startsWith(' '))
            destination->setText(destination->text().mid(1));
        else if (source->text().endsWith(' '))
            source->setText(source->text().chopped(1));
        else if (destination->text().endsWith(' '))
            destination->setText(destination->text().chopped(1));
        else
            break;
    }

    // Only the first character is upper-cased, and setText is called only when that changes it,
    // since each setText starts another update.
    const auto capitalise = [](TextBox* box) {
        const QString text = box->text();
        const QString first = text.left(1).toUpper();
        if (first != text.left(1)) box->setText(first + text.mid(1));
    };
    if (source->text().isEmpty()) return disableBoth();
    capitalise(source);
    if (destination->text().isEmpty()) return disableBoth();
    capitalise(destination);
    const QString from = source->text();
    const QString to = destination->text();
    // A path shorter than two characters disables both buttons.
    if (from.size() < 2 || to.size() < 2) return disableBoth();
    // Source and destination that differ only in letter case count as the same folder.
    if (equalIgnoringCase(from, to)) return disableBoth();

    // A share or card that does not answer in time counts as unusable: both
    // buttons stay off rather than the panel hanging with it.
    const std::optional<bool> destinationExists = answerWithin(
        QStringLiteral("FolderExists ") + to, kCheckLimit, [to] { return FolderExists(to); });
    if (!destinationExists) return disableBoth();
    // An existing destination turns Make Folder off. A missing one turns it on only when it has at
    // least four characters; a shorter missing path leaves the button as it was.
    if (*destinationExists)
        makeFolderButton->setEnabled(false);
    else if (to.size() >= 4)
        makeFolderButton->setEnabled(true);

    const std::optional<bool> sourceHasFile = answerWithin(
        QStringLiteral("hasOrdinaryFile ") + from, kCheckLimit,
        [from] { return hasOrdinaryFile(from) || hasOrdinaryFile(from + kSeparator); });
    if (!sourceHasFile) return disableBoth();
    if (*sourceHasFile) {
        moveButton->setEnabled(true);
        // The second file list shows the source. An edit to the destination box (index 1) also
        // refreshes the main file list.
        c_.File2->setPath(from);
        if (index == 1) c_.File1->refresh();
    } else {
        moveButton->setEnabled(false);
    }
    // Move Now stays off while Make Folder is on, so a move never targets a folder that does not
    // exist yet.
    if (makeFolderButton->enabled()) moveButton->setEnabled(false);
}

void PictureTransfer::makeFolder() {
    TextBox* destination = c_.Text2[1];
    // The trailing separator is dropped so the question names the folder without it.
    if (destination->text().endsWith(kSeparator))
        destination->setText(destination->text().chopped(1));
    if (MsgBox(destination->text() + QStringLiteral(" does not exist, do you want to create it?"),
               Buttons::YesNo) != Answer::Yes)
        return;
    QString path = destination->text();
    MakeFolderPath(path);
    c_.Command5[command5::MoveNow]->setEnabled(false);
    // The separator goes back on. Since setText also runs an update through the change signal, the
    // explicit update that follows re-checks with the new folder in place.
    destination->setText(destination->text() + kSeparator);
    pathBoxUpdate(1);
    c_.Dir1->refresh();
    WriteSetting(setting::MoveTo, destination->text());
}

void PictureTransfer::findCardReader() {
    // Reading the list again lets a card inserted since the last read be found.
    c_.Drive2->reload();
    QStringList found;
    QString lastRoot;
    scanRemovableDrives(c_.Drive2->drives(), [&](int, const Drive& drive) {
        // Paths keep their letter case here: a folder name is case-sensitive.
        found << DriveListBox::entryText(drive);
        lastRoot = drive.root;
        return ScanStep::GoOn;
    });
    if (found.isEmpty()) {
        MsgBox(QStringLiteral("No removeable drives were found."), Buttons::Ok);
        return;
    }
    MsgBox(
        QStringLiteral("Removeable drive was found on Drive(s) ") +
            found.join(QStringLiteral(", ")) +
            QStringLiteral(" . View the windows to the right to see if this is your card reader."),
        Buttons::Ok);
    // The main window switches to the last removable drive found, with every file listed.
    c_.Option2->setValue(true);
    c_.Combo1->setText(QStringLiteral("*.*"));
    c_.Drive1->reload();  // Drive2 was just read again; the main window's list follows
    c_.Drive1->setDrive(lastRoot);
    c_.Dir1->setPath(lastRoot);
    c_.File1->setPath(lastRoot);
}

void PictureTransfer::formatRemoveableDrive() {
    if (MsgBox(QStringLiteral("Are you sure you want to format?"), Buttons::YesNo) != Answer::Yes)
        return;
    bool chosen = false;
    scanRemovableDrives(c_.Drive2->drives(), [&](int, const Drive& drive) {
        QString question = QStringLiteral("A removeable drive was found on ") +
                           DriveListBox::entryText(drive) +
                           QStringLiteral(" Is this the drive you want to format?");
        // The question warns when the card still holds files.
        const QString filesLeft = filesLeftText(drive.root);
        if (!filesLeft.isEmpty()) question += CR + filesLeft;
        if (MsgBox(question, Buttons::YesNo) != Answer::Yes) return ScanStep::GoOn;
        chosen = true;
        const QStringList arguments{QStringLiteral("--block-device"), drive.device,
                                    QStringLiteral("--format-device")};
        // A false return from start() shows the message for a missing format program.
        if (!ports().starter->start(kFormatProgram, arguments))
            MsgBox(kFormatProgramMissingText, Buttons::Ok);
        // The scan stops after the first drive the user accepts, whether or not the program
        // started.
        return ScanStep::Stop;
    });
    // The message also appears when removable drives were found but every one was declined.
    if (!chosen) MsgBox(QStringLiteral("No removeable drive found to format."), Buttons::Ok);
}

QString PictureTransfer::filesLeftText(const QString& root) const {
    // A card that does not answer in time says how many it showed so far,
    // and one that shows nothing in time is not taken for empty.
    auto count = std::make_shared<std::atomic<int>>(0);
    const bool whole = answerWithin(QStringLiteral("countVisibleFiles ") + root, kCountLimit,
                                    [files = files_, root, count] {
                                        countVisibleFiles(*files, root, *count);
                                        return true;
                                    })
                           .has_value();
    const int found = *count;
    const QString files =
        found == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(found);
    // For example, a count that timed out at 3 gives "It still holds at least 3 files." A finished
    // count of 1 gives "It still holds 1 file.", and a finished count of 0 gives empty text, so no
    // line is added to the question.
    if (!whole && found == 0) return QStringLiteral("It may still hold files.");
    if (!whole) return QStringLiteral("It still holds at least ") + files + u'.';
    if (found == 0) return {};
    return QStringLiteral("It still holds ") + files + u'.';
}

void PictureTransfer::sourceBrowse() {
    FileOpenRequest request;
    // The dialog opens in the source folder when one is set.
    if (!c_.Text2[0]->text().isEmpty()) request.initialFolder = c_.Text2[0]->text();
    request.title = kSourceBrowseTitle;
    request.hideReadOnly = true;
    const std::optional<QString> chosen = ports().prompts->openFile(request);
    if (!chosen) return;
    ports().timing->processPendingEvents();
    // Keeps the folder together with its trailing separator, so "/card/DCIM/a.jpg" gives
    // "/card/DCIM/". A name with no separator gives empty text.
    const QString folder = chosen->left(chosen->lastIndexOf(kSeparator) + 1);
    WriteSetting(setting::MoveFrom, folder);
    // Setting the source box fires its change signal, which re-checks both paths.
    c_.Text2[0]->setText(folder);
}

}  // namespace pictavo
