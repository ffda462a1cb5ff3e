/*
 * Shows the file selected in File1 in the picture or text boxes, chosen by Option2 (pictures) or
 * Option1 (text). A click announces the file, loads it, starts a prefetch of the next list entry,
 * and then either reports a failure or fills the boxes. A picture goes through a fitted request,
 * which may be served by an adopted early prefetch or by the object's own prefetcher before any
 * direct load. FitPicture copies the Image2 picture into Image1, records its size fields and
 * shrinks it to the picture area.
 */
#include "core/display/file_display.h"

#include <algorithm>

#include "core/browsing/unsupported_endings.h"
#include "core/display/size_text.h"
#include "core/display/text_reading.h"
#include "core/forms/screen.h"
#include "core/forms/twips.h"
#include "core/pictures/picture_loader.h"
#include "system/globals.h"
#include "system/message.h"
#include "system/path_status.h"
#include "system/paths.h"
#include "system/shown_path.h"
#include "system/timing.h"

namespace pictavo {

namespace {
// The picture area that a picture is fitted into, in twips.
constexpr int kAreaWidth = 6375;
constexpr int kAreaHeight = 5175;

const QString kNotSupported = QStringLiteral("This file type is not supported");
const QString kReaderNotInstalled =
    QStringLiteral("Pictavo's reader for this type of picture is not installed");

// A 16-bit field takes a measure only when it fits; otherwise the step fails
// and the field keeps its value.
void setField(qint16& field, double value) {
    // Example: a value of 40000 is outside the qint16 range, so the field keeps its old value.
    double rounded = roundHalfEven(value);
    if (rounded >= -32768 && rounded <= 32767) field = static_cast<qint16>(rounded);
}
}  // namespace

QString displayFailureMessage(PictureFailure failure, const QString& reason) {
    switch (failure) {
        case PictureFailure::NotAPicture:
            return kNotSupported;
        case PictureFailure::OutOfMemory:
            return QStringLiteral("Pictavo is out of memory. You may need to restart Pictavo");
        case PictureFailure::ReaderNotInstalled:
            // When a reason is given, it follows CR on its own line.
            return reason.isEmpty() ? kReaderNotInstalled : kReaderNotInstalled + CR + reason;
        default:
            return QStringLiteral(
                "Pictavo is having a problem opening this file; it may cause an error!");
    }
}

FileDisplay::FileDisplay(ViewerControls& controls) : c_(controls) {}

QString FileDisplay::selectedPath() const {
    return joinPath(c_.File1->path(), c_.File1->fileName());
}

void FileDisplay::announceSelectedFile() {
    CurrentFile = selectedPath();
    // The size label is cleared when the path has no status or is not a file.
    const std::optional<FileStatus> status = pathStatus(CurrentFile);
    c_.Label2->setCaption(status && status->isFile ? sizeText(status->size) : QString());
    c_.selected->setCaption(shownPath(CurrentFile));
}

PictureRequest FileDisplay::fittedRequest(const QString& path) {
    // The third field is pixels per inch, from 1440 twips to the inch over twips per pixel; for
    // example, 15 gives 96.
    return PictureRequest{path, QSize(twipsToPixelsX(kAreaWidth), twipsToPixelsY(kAreaHeight)),
                          1440.0 / twipsPerPixelX(), DecodeQuality::Screen};
}

PictureRequest FileDisplay::showRequest(const QString& path) const {
    PictureRequest request = fittedRequest(path);
    // While the full-screen view is shown, the decode may grow to at least the screen size. The
    // callback is optional and is checked before use.
    if (c_.fullScreenVisible && c_.fullScreenVisible())
        request.maxDecodeSize = request.maxDecodeSize.expandedTo(screenSizePixels());
    return request;
}

void FileDisplay::adoptPrefetch(std::unique_ptr<PicturePrefetcher> early) {
    early_ = std::move(early);
}

PictureResult FileDisplay::loadForShow(const QString& path) {
    const PictureRequest request = showRequest(path);
    // Each decode is taken once; a decode for another request is left to end
    // on its own rather than waited for.
    if (early_)
        if (auto ready = early_->take(request)) return *ready;
    if (auto ready = prefetcher_.take(request)) return *ready;
    return loadPicture(request);
}

void FileDisplay::readAheadAfter(int index) {
    if (!c_.Option2->value()) return;
    const int next = index + 1;
    if (next < 0 || next >= c_.File1->listCount()) return;
    const QString path = joinPath(c_.File1->path(), c_.File1->items().at(next));
    // Icons are loaded by path in whatToShow and never through loadForShow, so a prefetch for one
    // would go unused. Refused files are never loaded.
    if (isRefusedEnding(path) || isIconEnding(path)) return;
    prefetcher_.prefetch(showRequest(path));
}

BoxPicture FileDisplay::toBox(const Picture& picture) {
    return BoxPicture{picture.image, picture.naturalSize, picture.path, picture.stamp};
}

FileToShow FileDisplay::whatToShow(const QString& path) {
    FileToShow shown;
    // A path that is no longer a file gets a generic failure with the open-failure text.
    if (!isFilePath(path)) {
        // It vanished from the folder after the list was made.
        shown.failure = PictureFailure::Other;
        shown.errorText = openFailureText(path);
        return shown;
    }
    if (c_.Option2->value()) {
        if (isRefusedEnding(path)) {
            shown.as = ShownAs::Refused;
            return shown;
        }
        shown.as = isIconEnding(path) ? ShownAs::Icon : ShownAs::Picture;
        // An icon is loaded by path alone. Other pictures use the fitted request and so can come
        // from a prefetch.
        PictureResult loaded = shown.as == ShownAs::Icon ? loadPicture(path) : loadForShow(path);
        shown.failure = loaded.failure;
        shown.errorText = loaded.errorText;
        shown.picture = std::move(loaded.picture);
    } else if (c_.Option1->value()) {
        shown.as = ShownAs::Text;
        TextReading reading = readTextFile(path);
        if (!reading.ok) {
            shown.failure = PictureFailure::Other;
            shown.errorText = reading.errorText;
        }
        shown.text = reading.text;
        shown.label = reading.label;
    }
    // With neither option set, shown is returned as it was default-constructed.
    return shown;
}

void FileDisplay::putIntoBoxes(const FileToShow& shown) {
    switch (shown.as) {
        // An icon shows unstretched in Image2 with Image1 emptied. A picture is stretched in
        // Image2, and FitPicture then copies it into Image1.
        case ShownAs::Icon:
            c_.Image2->setStretch(false);
            c_.Image1->clearPicture();
            c_.Image2->setPicture(toBox(shown.picture));
            break;
        case ShownAs::Picture:
            c_.Image2->setStretch(true);
            c_.Image2->setPicture(toBox(shown.picture));
            FitPicture();
            break;
        case ShownAs::Text:
            c_.Label1->setCaption(shown.label);
            c_.Text1->setText(shown.text);
            break;
        case ShownAs::Nothing:
        case ShownAs::Refused:
            break;
    }
}

void FileDisplay::clearBoxes() {
    c_.Text1->setText(QString());
    c_.Image2->clearPicture();
    c_.Image1->clearPicture();
}

void FileDisplay::clearShownFile() {
    c_.selected->setCaption(QString());
    c_.Label1->setCaption(QString());
    c_.Label2->setCaption(QString());
    clearBoxes();
}

void FileDisplay::clearAfterFailure() {
    clearBoxes();
    // The full-screen clear is an optional callback and is checked before use.
    if (c_.clearFullScreenPicture) c_.clearFullScreenPicture();
}

void FileDisplay::showFailure(const QString& message) {
    c_.setMousePointer(MousePointer::Default);
    // Emptied first: the message must not stand over the previous picture,
    // as if that were the file it speaks of.
    clearAfterFailure();
    MsgBox(message);
}

void FileDisplay::click() {
    if (!c_.Start->enabled()) return;  // a slideshow runs: the click only moves the selection
    if (c_.File1->listIndex() < 0) return;
    announceSelectedFile();
    c_.setMousePointer(MousePointer::Hourglass);
    // announceSelectedFile must run first, because it sets CurrentFile, which this reads.
    const FileToShow shown = whatToShow(CurrentFile);
    // The next file decodes while this one is put up and looked at.
    readAheadAfter(c_.File1->listIndex());
    // By this point the next file's prefetch has started, even for a refused or failed file.
    // showFailure also resets the hourglass pointer.
    if (shown.as == ShownAs::Refused) {
        showFailure(kNotSupported);
        return;
    }
    if (!shown.ok()) {
        showFailure(displayFailureMessage(shown.failure, shown.errorText));
        return;
    }
    putIntoBoxes(shown);
    c_.setMousePointer(MousePointer::Default);
    if (c_.Frame1->visible() && c_.morePanel) c_.morePanel();
}

void FileDisplay::FitPicture() {
    ImageBox* image1 = c_.Image1;
    // Without a picture in Image2, nothing changes.
    if (!c_.Image2->hasPicture()) return;
    // Image1 stays hidden while its picture and size change, and it is shown again at the end.
    image1->setVisible(false);
    image1->setStretch(false);
    image1->setPicture(c_.Image2->picture());

    MainWindowFields& f = *c_.fields;
    // Twips over 20 give points, and twips over twips per pixel give pixels.
    setField(f.PrintWSize, image1->width() / 20.0);
    setField(f.PrintHSize, image1->height() / 20.0);
    setField(f.OldWSize, image1->width() / twipsPerPixelX());
    setField(f.OldHSize, image1->height() / twipsPerPixelY());
    c_.Label1->setCaption(
        QStringLiteral("Actual image size %1 X %2").arg(f.OldWSize - 4).arg(f.OldHSize - 4));

    // The picture is scaled down by the larger ratio when either side reaches the area. Example:
    // 12750 by 5175 twips gives ratios 2 and 1, so the result is 6375 by 2588 (2587.5 rounded away
    // from zero).
    if (!(image1->width() < kAreaWidth && image1->height() < kAreaHeight)) {
        const double heightRatio = image1->height() / double(kAreaHeight);
        const double widthRatio = image1->width() / double(kAreaWidth);
        const double ratio = std::max(heightRatio, widthRatio);
        TwipsRect r = image1->rect();
        r.width = static_cast<int>(std::lround(r.width / ratio));
        r.height = static_cast<int>(std::lround(r.height / ratio));
        image1->setRect(r);
        image1->setStretch(true);
    }
    image1->setVisible(true);
}

}  // namespace pictavo
