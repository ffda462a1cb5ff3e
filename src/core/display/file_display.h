#pragma once
// Showing one file of the file list: the click of `File1`, `FitPicture` and
// the loading of a picture for the boxes.

#include "core/pictures/picture.h"
#include "core/pictures/picture_prefetch.h"
#include "core/pictures/picture_request.h"
#include "core/display/viewer_controls.h"

namespace pictavo {

class FileDisplay {
public:
    explicit FileDisplay(ViewerControls& controls);

    // The click event of `File1`.
    void click();
    void FitPicture();

    // The selected file's full path: the list's folder and the selected name.
    QString selectedPath() const;
    // Sets CurrentFile, the size label and `selected` for the selected file.
    // False when the file's length cannot be read (it vanished).
    bool announceSelectedFile();

    // Loads a picture at the size it will be shown: the picture area, or the
    // screen while the full-screen view is up. Uses a prefetched decode when
    // one matches.
    PictureResult loadForShow(const QString& path);
    // The request for `path` at the size it will be shown and the screen's DPI.
    PictureRequest showRequest(const QString& path) const;
    static BoxPicture toBox(const Picture& picture);
    PicturePrefetcher& prefetcher() { return prefetcher_; }

    // Empties the picture boxes (the full-screen one too) and the text box.
    void clearAfterFailure();

private:
    void showFailure(const QString& message);
    ViewerControls& c_;
    PicturePrefetcher prefetcher_;
};

// The message the file display shows for a failed picture.
QString displayFailureMessage(PictureFailure failure);

}  // namespace pictavo
