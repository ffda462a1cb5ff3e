#pragma once
// The folder picker `Form4` ("Move Pictures To:"): a small window, not
// modal and kept above the main window while it is open, that chooses the
// destination folder of a picture move.

#include <QObject>
#include <array>

#include "core/forms/controls.h"
#include "core/forms/list_controls.h"

namespace pictavo {

class Form4 : public QObject {
    Q_OBJECT
public:
    // `destination` is the destination box that OK fills; `current` is the
    // main window's folder list, whose folder the picker starts on when the
    // destination names no folder.
    Form4(TextBox* destination, const DirListBox* current, QObject* parent = nullptr);

    static constexpr int kWidthTwips = 4230;
    static constexpr int kHeightTwips = 3180;
    inline static const QString kCaption = QStringLiteral("Move Pictures To:");

    DriveListBox* Drive1;
    DirListBox* Dir1;
    std::array<CommandButton*, 2> Command1;  // "OK", "Cancel"

    bool visible() const { return visible_; }
    bool stayOnTop() const { return stayOnTop_; }

    // The destination browse: reads the drives again (a card inserted since
    // is listed), points both lists at `folder`, or at the main window's
    // folder when `folder` is empty or no folder, and shows the picker above
    // the main window.
    void open(const QString& folder);
    void ok();
    void cancel();

signals:
    void visibilityChanged();
    void stayOnTopChanged();

private:
    void setStayOnTop(bool onTop);
    void setVisible(bool visible);

    TextBox* destination_;
    const DirListBox* current_;
    bool visible_ = false;
    bool stayOnTop_ = false;
};

}  // namespace pictavo
