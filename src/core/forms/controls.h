#pragma once
// Widget-free models of the controls of the program's windows. The rules of
// the program read and change these; a window binds each model to a real
// widget, redraws it on `changed` and forwards the user's actions to the
// model's event methods (click, change, mouse down ...), which raise the
// control's events as the classic controls do: setting a list's selection,
// a combo box's text or an option button from code raises the same event as
// the user's action.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <chrono>

#include "system/file_stamp.h"

namespace pictavo {

enum class BorderStyle { None, FixedSingle };
// Default: the widget's own pointer (an I-beam over text); Arrow: the arrow
// everywhere; Hourglass: busy.
enum class MousePointer { Default, Arrow, Hourglass };

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class Control : public QObject {
    Q_OBJECT
public:
    Control(QObject* parent, const QString& name, TwipsRect rect = {});

    QString name() const { return objectName(); }
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    TwipsRect rect() const { return rect_; }
    void setRect(TwipsRect rect);
    int left() const { return rect_.left; }
    int top() const { return rect_.top; }
    int width() const { return rect_.width; }
    int height() const { return rect_.height; }
    void setWidth(int twips);
    void setHeight(int twips);
    void setLeft(int twips);
    void setTop(int twips);
    // Optional font: family empty means the window's default font.
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    // What a screen reader says for a control whose caption is a symbol.
    QString accessibleName() const { return accessibleName_; }
    void setAccessibleName(const QString& name) { accessibleName_ = name; }

    // The look, set by whoever creates the control; the window draws what
    // these say. An invalid colour is the default: the window's text colour,
    // and no background of the control's own (transparent).
    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color);
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& color);
    // A single border is drawn in the text colour.
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);
    // Where the caption sits in the control; left and top by default.
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    MousePointer mousePointer() const { return mousePointer_; }
    void setMousePointer(MousePointer pointer);

signals:
    void changed();

protected:
    void notify() { emit changed(); }
    // Stores a property's new value and notifies when it differs.
    template <typename T>
    void assign(T& field, const T& value) {
        if (field == value) return;
        field = value;
        notify();
    }

private:
    QString caption_;
    bool enabled_ = true;
    bool visible_ = true;
    TwipsRect rect_;
    QFont font_;
    QString accessibleName_;
    QColor foreColor_;
    QColor backColor_;
    BorderStyle borderStyle_ = BorderStyle::None;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    MousePointer mousePointer_ = MousePointer::Default;
};

using Label = Control;
using Frame = Control;

class CommandButton : public Control {
    Q_OBJECT
public:
    using Control::Control;
    // The user's click (mouse or keyboard); does nothing while disabled.
    void click();
    void mouseDown();
    void mouseUp();
signals:
    void clicked();
    void pressed();   // mouse down
    void released();  // mouse up
};

// The picture a box holds: the decoded image (possibly smaller than the
// picture's natural size) and the natural size in pixels.
struct BoxPicture {
    QImage image;
    QSize naturalPixels;
    QString sourcePath;
    FileStamp sourceStamp;  // the file as it was when the picture was decoded
    bool isNull() const { return image.isNull(); }
};

class ImageBox : public Control {
    Q_OBJECT
public:
    ImageBox(QObject* parent, const QString& name, TwipsRect rect, bool border);

    const BoxPicture& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }
    // With stretching off the box takes the picture's natural size plus its
    // border; with stretching on it keeps its size. The position never moves.
    void setPicture(const BoxPicture& picture);
    void clearPicture() { setPicture(BoxPicture{}); }
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);
    // Border width on each side in pixels (2 for a single border, as drawn).
    int borderPixels() const { return borderStyle() == BorderStyle::FixedSingle ? 2 : 0; }

private:
    BoxPicture picture_;
    bool stretch_ = false;
};

enum class ScrollBars { None, Horizontal, Vertical, Both };

class TextBox : public Control {
    Q_OBJECT
public:
    using Control::Control;
    QString text() const { return text_; }
    // From code, the user's typing and assistive tools alike; raises `change`
    // when it differs.
    void setText(const QString& text);

    // Several lines, or one; chosen when the window builds the box.
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine);
    ScrollBars scrollBars() const { return scrollBars_; }
    void setScrollBars(ScrollBars bars);
    // The user can read and select the text but not change it.
    bool locked() const { return locked_; }
    void setLocked(bool locked);
signals:
    void change();

private:
    QString text_;
    bool multiLine_ = false;
    ScrollBars scrollBars_ = ScrollBars::None;
    bool locked_ = false;
};

class ComboBox : public TextBox {
    Q_OBJECT
public:
    using TextBox::TextBox;
    QStringList items() const { return items_; }
    void addItem(const QString& item);
    // The user picks an entry of the drop-down list: the text becomes the
    // entry and `clicked` is raised (not `change`).
    void pickItem(int index);
signals:
    void clicked();

private:
    QStringList items_;
};

class OptionButton : public Control {
    Q_OBJECT
public:
    using Control::Control;
    bool value() const { return value_; }
    // Selecting raises `clicked` when it changes the selection and clears the
    // other members of the group.
    void setValue(bool value);
    void setGroup(QList<OptionButton*>* group) { group_ = group; }
signals:
    void clicked();

private:
    bool value_ = false;
    QList<OptionButton*>* group_ = nullptr;
};

class CheckBox : public Control {
    Q_OBJECT
public:
    using Control::Control;
    bool value() const { return value_; }
    void setValue(bool value);  // raises `clicked` when it changes
signals:
    void clicked();

private:
    bool value_ = false;
};

class Timer : public Control {
    Q_OBJECT
public:
    // A zero interval never ticks.
    Timer(QObject* parent, const QString& name, std::chrono::microseconds interval);
    std::chrono::microseconds interval() const { return interval_; }
    void tick() { emit ticked(); }
signals:
    void ticked();

private:
    std::chrono::microseconds interval_;
};

class LineShape : public Control {
    Q_OBJECT
public:
    LineShape(QObject* parent, const QString& name, int x1, int y1, int x2, int y2);
    int x1, y1, x2, y2;
};

}  // namespace pictavo
