// The keys of the full-screen view. Only the lower-case letters act.

#include <QDateTime>

#include "core/slideshow/slideshow.h"
#include "mainwindow/control_indexes.h"
#include "mainwindow/form3.h"
#include "mainwindow/general_date_text.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/path_status.h"
#include "system/paths.h"

namespace pictavo {

namespace {
// Character codes that keyPress compares against. Only lower-case letters are listed, so 'B' or
// 'S' falls through to the default and does nothing.
enum Key : int {
    Enter = kEnterCode,
    Esc = kEscapeCode,
    Digit1 = '1',
    Digit9 = '9',
    B = 'b',
    C = 'c',
    D = 'd',
    H = 'h',
    I = 'i',
    P = 'p',
    S = 's',
};
}  // namespace

void Form3::keyPress(int characterCode) {
    // A digit becomes that many seconds. For example, '5' (code 53) minus '0' (48) gives 5. '0'
    // lies outside the range, so the timer never becomes zero from here.
    if (characterCode >= Digit1 && characterCode <= Digit9) {
        setViewTimer(characterCode - '0');
        return;
    }
    switch (characterCode) {
        case I:
            showInformation();
            break;
        case Enter:
            nextFile();
            break;
        case Esc:
            backToMainWindow();
            break;
        // Pause and continue act on the slideshow while the full-screen view stays up.
        case P:
            main_.slideshow->pause();
            break;
        case C:
            main_.slideshow->start();
            break;
        // The Stop command runs first, then the view hides and the main window returns.
        case S:
            main_.stop();
            setVisible(false);
            main_.setMainWindowVisible(true);
            break;
        case D:
            deleteShownFile();
            break;
        case B:
            previousFileOrGoBack();
            break;
        case H:
            MsgBox(helpText());
            break;
        default:
            break;
    }
}

// The list is built once on first call and reused afterwards.
QString Form3::helpText() {
    static const QStringList lines = {
        QStringLiteral("Press Keyboard button:"),
        QStringLiteral("B - Go Back one"),
        QStringLiteral("C - Continue/Start"),
        QStringLiteral("D - Delete"),
        QStringLiteral("H - Help/This window"),
        QStringLiteral("I - Show Informatiom"),
        QStringLiteral("P - Pause"),
        QStringLiteral("S - Stop"),
        QStringLiteral("1-9 - Timer up/down"),
        QStringLiteral("Enter - Next Photo"),
        QStringLiteral("Esc - View normal mode"),
    };
    return lines.join(CR);
}

// No message when the file's date cannot be read.
void Form3::showInformation() {
    const QString name = main_.File1->fileName();
    if (name.isEmpty()) return;
    // A missing path or a folder gives no message.
    const std::optional<FileStatus> file = pathStatus(joinPath(main_.File1->path(), name));
    if (!file || file->isFolder) return;
    // Seconds and nanoseconds combine to milliseconds. For example, 10 s and 250000000 ns give
    // 10250 ms.
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(file->modified.seconds * 1000 +
                                                              file->modified.nanoseconds / 1000000);
    if (!modified.isValid()) return;
    MsgBox(QStringList{name, main_.Label1->caption(), main_.Label2->caption(),
                       generalDateText(modified)}
               .join(CR));
}

void Form3::nextFile() {
    FileListBox* list = main_.File1;
    const int count = list->listCount();
    // An empty list or the last entry leaves everything as it is, with no wrap-around to the first
    // file.
    if (count == 0 || list->listIndex() == count - 1) return;
    list->setListIndex(list->listIndex() + 1);
    // The view is rebuilt only when, after the index change, the main window's picture box holds a
    // picture.
    if (main_.Image1->hasPicture()) redisplay();
}

void Form3::backToMainWindow() {
    // The picture shown full-screen, which may be the sharper decode, goes back into both
    // main-window boxes.
    main_.Image1->setPicture(Image1->picture());
    main_.Image2->setPicture(Image1->picture());
    setVisible(false);
    main_.setMainWindowVisible(true);
}

// Whatever the answer to Delete, the screen goes black.
void Form3::deleteShownFile() {
    main_.deleteFile();
    Image1->clearPicture();
    main_.Image1->clearPicture();
    main_.Image2->clearPicture();
}

void Form3::previousFileOrGoBack() {
    FileListBox* list = main_.File1;
    // With Start enabled and not on the first entry, the list steps back and the view is rebuilt.
    // Otherwise the slideshow's goBack decides.
    if (main_.Start->enabled() && list->listIndex() != 0) {
        list->setListIndex(list->listIndex() - 1);
        redisplay();
    } else {
        main_.slideshow->goBack();
    }
}

void Form3::setViewTimer(int seconds) {
    main_.seconds->setCaption(QString::number(seconds));
    // ViewSeconds only ever receives 1 to 9 from here, well inside qint16.
    ViewSeconds = static_cast<qint16>(seconds);
}

}  // namespace pictavo
