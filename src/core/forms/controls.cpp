/*
 * Implements the control models' setters and event methods. Each property setter stores its value
 * and emits `changed` through `notify`, which makes a bound window redraw. Event methods raise the
 * control's own signals. An image box resizes itself to a new picture. A combo box pick sets the
 * text but raises `clicked` instead of `change`. Selecting an option button clears the others in
 * its group.
 */
#include "core/forms/controls.h"

#include "core/forms/twips.h"

namespace pictavo {

Control::Control(QObject* parent, const QString& name, TwipsRect rect)
    : QObject(parent), rect_(rect) {
    setObjectName(name);
}

// An equal value returns before `notify`, so a bound widget is refreshed only on a real change;
// caption, enabled state and visibility all follow this rule.
void Control::setCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    notify();
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    notify();
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    notify();
}

// Unlike the setters above, this compares nothing and notifies on every call, even when the
// rectangle is the same.
void Control::setRect(TwipsRect rect) {
    rect_ = rect;
    notify();
}

// Each keeps three fields and replaces one, going through `setRect` so that a single `changed` is
// raised.
void Control::setWidth(int twips) { setRect({rect_.left, rect_.top, twips, rect_.height}); }
void Control::setHeight(int twips) { setRect({rect_.left, rect_.top, rect_.width, twips}); }
void Control::setLeft(int twips) { setRect({twips, rect_.top, rect_.width, rect_.height}); }
void Control::setTop(int twips) { setRect({rect_.left, twips, rect_.width, rect_.height}); }

void Control::setFont(const QFont& font) {
    font_ = font;
    notify();
}

void Control::setForeColor(const QColor& color) {
    foreColor_ = color;
    notify();
}

void CommandButton::click() {
    // A disabled button raises none of its three signals.
    if (enabled()) emit clicked();
}
void CommandButton::mouseDown() {
    if (enabled()) emit pressed();
}
void CommandButton::mouseUp() {
    if (enabled()) emit released();
}

ImageBox::ImageBox(QObject* parent, const QString& name, TwipsRect rect, bool border)
    : Control(parent, name, rect), border_(border) {}

// For example, a 100×80 picture in a single-bordered box at 96 DPI gives a 4-pixel frame, so the
// box becomes 104×84 pixels (1560×1260 twips). Left and top stay as they were. With stretching on,
// or with a null picture, the size is kept and only `notify` runs.
void ImageBox::setPicture(const BoxPicture& picture) {
    picture_ = picture;
    if (!stretch_ && !picture.isNull()) {
        const int frame = 2 * borderPixels();
        TwipsRect r = rect();
        r.width = pixelsToTwipsX(picture.naturalPixels.width() + frame);
        r.height = pixelsToTwipsY(picture.naturalPixels.height() + frame);
        // Returning here avoids a second `changed` after the one raised by `setRect`.
        setRect(r);  // notifies
        return;
    }
    notify();
}

void ImageBox::setStretch(bool stretch) {
    if (stretch_ == stretch) return;
    stretch_ = stretch;
    notify();
}

void TextBox::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    notify();
    // `change` follows the redraw notice, and only for text that differs.
    emit change();
}

void ComboBox::addItem(const QString& item) {
    items_.append(item);
    notify();
}

void ComboBox::pickItem(int index) {
    // An index outside the list does nothing, not even `clicked`.
    if (index < 0 || index >= items_.size()) return;
    if (text() != items_[index]) {
        // The blocker silences every signal of this box, including the `changed` raised by
        // `setText`'s notify; the explicit `notify` below, after the blocker is gone, carries the
        // redraw.
        QSignalBlocker quiet(this);  // picking raises click, not change
        setText(items_[index]);
    }
    notify();
    emit clicked();
}

void OptionButton::setValue(bool value) {
    if (value_ == value) return;
    value_ = value;
    // Only selecting clears the others. Each one cleared is changed directly and emits only
    // `changed`, so none of them raises `clicked`.
    if (value && group_) {
        for (OptionButton* other : *group_)
            if (other != this && other->value_) {
                other->value_ = false;
                emit other->changed();
            }
    }
    notify();
    // Deselecting from code redraws but raises no `clicked`.
    if (value) emit clicked();
}

void CheckBox::setValue(bool value) {
    if (value_ == value) return;
    value_ = value;
    notify();
    // Unlike an option button, a check box raises `clicked` both when it is set and when it is
    // cleared.
    emit clicked();
}

Timer::Timer(QObject* parent, const QString& name, int intervalMs)
    : Control(parent, name), interval_(intervalMs) {
    // A timer model starts disabled, so it gives no ticks until it is enabled.
    setEnabled(false);
}

LineShape::LineShape(QObject* parent, const QString& name, int x1_, int y1_, int x2_, int y2_)
    : Control(parent, name), x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}

}  // namespace pictavo
