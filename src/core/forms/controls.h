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

namespace pictavo {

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
    // Optional text colour: invalid means the window's default.
    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color);
    // What a screen reader says for a control whose caption is a symbol.
    QString accessibleName() const { return accessibleName_; }
    void setAccessibleName(const QString& name) { accessibleName_ = name; }

signals:
    void changed();

protected:
    void notify() { emit changed(); }

private:
    QString caption_;
    bool enabled_ = true;
    bool visible_ = true;
    TwipsRect rect_;
    QFont font_;
    QColor foreColor_;
    QString accessibleName_;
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
    int borderPixels() const { return border_ ? 2 : 0; }

private:
    BoxPicture picture_;
    bool stretch_ = false;
    bool border_;
};

class TextBox : public Control {
    Q_OBJECT
public:
    using Control::Control;
    QString text() const { return text_; }
    // From code and from the user's typing alike; raises `change` when it differs.
    void setText(const QString& text);
signals:
    void change();

private:
    QString text_;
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
    Timer(QObject* parent, const QString& name, int intervalMs);
    int interval() const { return interval_; }
    void tick() { emit ticked(); }
signals:
    void ticked();

private:
    int interval_;
};

class LineShape : public Control {
    Q_OBJECT
public:
    LineShape(QObject* parent, const QString& name, int x1, int y1, int x2, int y2);
    int x1, y1, x2, y2;
};

enum class MousePointer { Default, Hourglass };

}  // namespace pictavo
