#pragma once
// Showing one file of the file list: the click of `File1`, `FitPicture`, and
// the steps that the slideshow shares with it: what a file shows as, the
// loading of a picture for the boxes, and the emptying of the boxes.

#include <memory>

#include "core/display/viewer_controls.h"
#include "core/pictures/picture.h"
#include "core/pictures/picture_prefetch.h"
#include "core/pictures/picture_request.h"

namespace pictavo {

// What the active viewer shows a file as.
enum class ShownAs {
    Nothing,  // neither viewer is selected, or the file is not there
    Refused,  // the picture viewer refuses the file's ending
    Icon,     // in the thumbnail box only, at its natural size
    Picture,  // in the thumbnail box, then fitted into the picture box
    Text,     // in the text box
};

// A file classified for showing, with what it shows or why it cannot be shown.
struct FileToShow {
    ShownAs as = ShownAs::Nothing;
    PictureFailure failure = PictureFailure::None;
    QString errorText;  // for Other the system's own words, for ReaderNotInstalled why
    Picture picture;    // Icon and Picture
    QString text;       // Text, and the caption of `Label1` for it
    QString label;

    bool ok() const { return failure == PictureFailure::None; }
};

class FileDisplay {
public:
    explicit FileDisplay(ViewerControls& controls);

    // The click event of `File1`.
    void click();
    void FitPicture();

    // The selected file's full path: the list's folder and the selected name.
    QString selectedPath() const;
    // Sets CurrentFile, the size label and `selected` for the selected file.
    void announceSelectedFile();

    // Reads or loads `path` as the active viewer shows it. A file that is not
    // there fails as PictureFailure::Other, a text that cannot be read too.
    FileToShow whatToShow(const QString& path);
    // Puts a file that could be shown into the boxes: an icon into `Image2`,
    // a picture into `Image2` and fitted into `Image1`, a text into `Text1`.
    void putIntoBoxes(const FileToShow& shown);

    // Loads a picture at the size it will be shown: the picture area, or the
    // screen while the full-screen view is up. Uses a prefetched decode when
    // one matches.
    PictureResult loadForShow(const QString& path);
    // The request for `path` at the size it will be shown and the screen's DPI.
    PictureRequest showRequest(const QString& path) const;
    // The request for `path` fitted into the picture area: what the display
    // asks for while the full-screen view is down.
    static PictureRequest fittedRequest(const QString& path);
    // Takes over a decode started before this display existed (the file named
    // on the command line): a load for the same request uses its result.
    void adoptPrefetch(std::unique_ptr<PicturePrefetcher> early);
    static BoxPicture toBox(const Picture& picture);
    PicturePrefetcher& prefetcher() { return prefetcher_; }
    // Starts decoding, in the background, the file after entry `index` of
    // the file list at the size it will be shown, so that it appears at once
    // when it is asked for. Only pictures of the picture viewer are read ahead.
    void readAheadAfter(int index);

    // Empties the picture boxes and the text box.
    void clearBoxes();
    // Empties the boxes and the labels that tell what is shown.
    void clearShownFile();

private:
    void clearAfterFailure();
    // The failure path: the boxes emptied, then the message.
    void showFailure(const QString& message);
    ViewerControls& c_;
    PicturePrefetcher prefetcher_;
    std::unique_ptr<PicturePrefetcher> early_;
};

// The message the file display shows for a failure. `reason`, the failure's
// errorText, is told for a reader that is not installed, as the user can do
// something about that.
QString displayFailureMessage(PictureFailure failure, const QString& reason = QString());

}  // namespace pictavo
