#pragma once
// The add-type dialog `Form2`: the user adds a file pattern of the form
// "*.???" to the picture or the text viewer. Not modal; it exists only while
// it is open.

#include "core/browsing/file_types.h"
#include "core/forms/controls.h"

namespace pictavo {

class Form2 : public QObject {
    Q_OBJECT
public:
    explicit Form2(QObject* parent = nullptr);
    QString caption() const { return QStringLiteral("Pictavo"); }
    TwipsRect outerSize() const { return {0, 0, 4680, 1425}; }
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    Label* Label1;
    TextBox* Text1;
    Frame* Frame1;
    OptionButton* Option1;  // "Text files"
    OptionButton* Option2;  // "Picture files"
    CommandButton* Command2;  // "Cancel"
    CommandButton* Command1;  // "OK"

    void ok();
    // Cancel, the close box: the dialog closes and is destroyed.
    void close();

signals:
    void patternAdded(Viewer viewer, const QString& pattern);
    void closed();
    void visibilityChanged();

private:
    bool visible_ = false;
    bool closed_ = false;
    QList<OptionButton*> group_;
};

}  // namespace pictavo
