#include "core/forms/ui/control_widgets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

#include "core/forms/controls.h"
#include "core/forms/list_controls.h"
#include "core/forms/twips.h"
#include "core/forms/ui/label_widget.h"
#include "system/native_name.h"

namespace pictavo {

namespace {

QRect pixelRect(const TwipsRect& r) {
    return QRect(twipsToPixelsX(r.left), twipsToPixelsY(r.top), twipsToPixelsX(r.width),
                 twipsToPixelsY(r.height));
}

// What a screen reader says: the given accessible name, else the caption. A
// label says only what it shows, so an empty label says nothing; any other
// control without a caption falls back to its name.
QString spokenName(const Control* c, const QWidget* w) {
    if (!c->accessibleName().isEmpty()) return readableName(c->accessibleName());
    if (!c->caption().isEmpty() || qobject_cast<const QLabel*>(w))
        return readableName(c->caption());
    return c->name();
}

// The pointer shows over the part of the widget that takes the mouse: a
// scrolling box's viewport.
QWidget* pointerArea(QWidget* w) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    return area ? area->viewport() : w;
}

void applyPointer(MousePointer pointer, QWidget* w) {
    QWidget* target = pointerArea(w);
    // Default is the widget's own pointer (an I-beam over text), kept here
    // when it is first replaced.
    static constexpr char kOwn[] = "ownPointer";
    if (!target->property(kOwn).isValid()) {
        if (pointer == MousePointer::Default) return;  // never replaced
        target->setProperty(kOwn, QVariant::fromValue(target->cursor()));
    }
    Qt::CursorShape shape = target->property(kOwn).value<QCursor>().shape();
    if (pointer == MousePointer::Arrow) shape = Qt::ArrowCursor;
    if (pointer == MousePointer::Hourglass) shape = Qt::WaitCursor;
    if (target->cursor().shape() != shape) target->setCursor(shape);
}

// Colours and border. An invalid colour leaves the window's own; a control
// without a background colour stays transparent.
void applyLook(Control* c, QWidget* w) {
    QPalette palette;  // the roles set here override; the rest is inherited
    if (c->foreColor().isValid())
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, c->foreColor());
    if (c->backColor().isValid())
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, c->backColor());
    w->setPalette(palette);
    w->setAutoFillBackground(c->backColor().isValid());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const bool single = c->borderStyle() == BorderStyle::FixedSingle;
        const int style = single ? QFrame::Box | QFrame::Plain : QFrame::NoFrame;
        if (label->frameStyle() != style) label->setFrameStyle(style);
    }
}

// Common state of every control: place, visibility, enabled state, font,
// look, pointer, names.
void applyCommon(Control* c, QWidget* w) {
    w->setGeometry(pixelRect(c->rect()));
    w->setVisible(c->visible());
    w->setEnabled(c->enabled());
    if (!c->font().family().isEmpty()) {
        QFont f = c->font();
        if (f.family() == QFont().family()) f.setFamily(windowFont().family());
        // Most controls have their window's font: setting it again costs a
        // font change on each (a list box builds its drop-down for it).
        if (f != w->font()) w->setFont(f);
    }
    applyLook(c, w);
    applyPointer(c->mousePointer(), w);
    w->setAccessibleName(spokenName(c, w));
    w->setAccessibleDescription(c->name());
}

template <typename W>
void bind(Control* c, W* w, std::function<void()> refresh) {
    w->setObjectName(c->name());
    auto update = [c, w, refresh] {
        QSignalBlocker quiet(w);
        applyCommon(c, w);
        refresh();
    };
    QObject::connect(c, &Control::changed, w, update);
    update();
}

class Button : public QPushButton {
public:
    Button(CommandButton* model, QWidget* parent) : QPushButton(parent), model_(model) {
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QPushButton::clicked, model, [model] { model->click(); });
    }

protected:
    // Mouse down and up come from the mouse only: a keyboard click resizes nothing.
    void mousePressEvent(QMouseEvent* e) override {
        QPushButton::mousePressEvent(e);
        if (e->button() == Qt::LeftButton) model_->mouseDown();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) model_->mouseUp();
        QPushButton::mouseReleaseEvent(e);
    }

private:
    CommandButton* model_;
};

class ImageWidget : public QWidget {
public:
    ImageWidget(ImageBox* model, QWidget* parent) : QWidget(parent), model_(model) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int b = model_->borderPixels();
        if (b > 0) {
            // A sunken single border, two pixels on each side.
            p.setPen(QColor(128, 128, 128));
            p.drawLine(0, 0, width() - 1, 0);
            p.drawLine(0, 0, 0, height() - 1);
            p.setPen(QColor(64, 64, 64));
            p.drawLine(1, 1, width() - 2, 1);
            p.drawLine(1, 1, 1, height() - 2);
            p.setPen(Qt::white);
            p.drawLine(0, height() - 1, width() - 1, height() - 1);
            p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        }
        const BoxPicture& pic = model_->picture();
        if (pic.isNull()) return;
        QRect inner = rect().adjusted(b, b, -b, -b);
        if (!model_->stretch()) inner.setSize(pic.naturalPixels);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setClipRect(rect().adjusted(b, b, -b, -b));
        p.drawImage(inner, pic.image);
    }

private:
    ImageBox* model_;
};

// The folder list: the folders from the root down to the open one, then its
// sub-folders. A double click or Enter opens a folder.
class FolderList : public QListWidget {
public:
    FolderList(DirListBox* model, QWidget* parent) : QListWidget(parent), model_(model) {
        connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            model_->setPath(item->data(Qt::UserRole).toString());
        });
    }
    void reload() {
        clear();
        const QString path = model_->path();
        if (path.isEmpty()) return;
        QStringList parts = path.split('/', Qt::SkipEmptyParts);
        QString walk = "/";
        auto add = [this](const QString& text, const QString& target, int depth) {
            auto* item = new QListWidgetItem(QString(depth * 2, ' ') + readableName(text), this);
            item->setData(Qt::UserRole, target);
            return item;
        };
        QListWidgetItem* current = add("/", "/", 0);
        int depth = 1;
        for (const QString& part : parts) {
            walk = QDir::cleanPath(walk + '/' + part);
            current = add(part, walk, depth++);
        }
        for (const QString& sub : model_->subfolders())
            add(sub, QDir::cleanPath(path + '/' + sub), depth);
        setCurrentItem(current);
        scrollToItem(current);
    }

private:
    DirListBox* model_;
};

// The drive list reads the drive table again each time the user opens it,
// so a card inserted while the program runs can be picked.
class DriveList : public QComboBox {
public:
    DriveList(DriveListBox* model, QWidget* parent) : QComboBox(parent), model_(model) {}
    void showPopup() override {
        model_->reload();
        QComboBox::showPopup();
    }

private:
    DriveListBox* model_;
};

class FileList : public QListView {
public:
    FileList(FileListBox* model, QWidget* parent) : QListView(parent), model_(model) {
        setModel(&names_);
        setUniformItemSizes(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(this, &QListView::clicked, this,
                [this](const QModelIndex& i) { model_->userClick(i.row()); });
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& i) {
                    if (!syncing_ && i.isValid()) model_->setListIndex(i.row());
                });
    }
    void reload() {
        syncing_ = true;
        // The rows show the readable names; a click finds its file by its row.
        QStringList shown = model_->items();
        for (QString& name : shown) name = readableName(name);
        if (names_.stringList() != shown) names_.setStringList(shown);
        const int index = model_->listIndex();
        if (index >= 0) {
            setCurrentIndex(names_.index(index));
        } else {
            clearSelection();
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        }
        syncing_ = false;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            model_->keyPress(13);
            return;
        }
        if (!e->text().isEmpty()) model_->keyPress(e->text().at(0).unicode());
        QListView::keyPressEvent(e);
    }

private:
    FileListBox* model_;
    QStringListModel names_;
    bool syncing_ = false;
};

Qt::ScrollBarPolicy scrollBarPolicy(bool shown) {
    return shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}

void applyScrollBars(ScrollBars bars, QAbstractScrollArea* w) {
    w->setHorizontalScrollBarPolicy(
        scrollBarPolicy(bars == ScrollBars::Horizontal || bars == ScrollBars::Both));
    w->setVerticalScrollBarPolicy(
        scrollBarPolicy(bars == ScrollBars::Vertical || bars == ScrollBars::Both));
}

// Every change of a box's text reaches its model: the user's typing, a pick
// from a list, and text set by an assistive tool (AT-SPI's EditableText calls
// setText, which textEdited would miss). The model's own changes are shown
// with the box's signals blocked, so they are never echoed back.
//
// A one-line box changes its text in one step and hands it over at once.
// Two boxes go through intermediate texts: a pattern box rewrites its edit
// field just before `activated` (a pick, which sets the model's text quietly
// and raises click, not change), and a box of several lines is replaced by an
// assistive tool in two steps (remove, then insert). They hand over the text
// they show once the current event is over, so the model sees one change, or
// none where the pick already set it.
template <typename Sender, typename Signal>
void handOverWhenSettled(Sender* sender, Signal signal, QWidget* box,
                         std::function<QString()> shown, TextBox* model) {
    QPointer<TextBox> m(model);
    QObject::connect(
        sender, signal, box,
        [m, shown] {
            if (m) m->setText(shown());
        },
        Qt::QueuedConnection);
}

QWidget* createTextBox(TextBox* m, QWidget* parent) {
    if (m->multiLine()) {
        auto* w = new QPlainTextEdit(parent);
        w->setLineWrapMode(QPlainTextEdit::NoWrap);
        handOverWhenSettled(
            w, &QPlainTextEdit::textChanged, w, [w] { return w->toPlainText(); }, m);
        bind(m, w, [m, w] {
            w->setReadOnly(m->locked());
            applyScrollBars(m->scrollBars(), w);
            if (w->toPlainText() != m->text()) w->setPlainText(m->text());
        });
        return w;
    }
    // A path set by the program shows its readable form; the model keeps the
    // path until the user changes the text.
    auto* w = new QLineEdit(parent);
    QObject::connect(w, &QLineEdit::textChanged, m, [m](const QString& t) { m->setText(t); });
    bind(m, w, [m, w] {
        w->setReadOnly(m->locked());
        if (w->text() != readableName(m->text())) w->setText(readableName(m->text()));
    });
    return w;
}

}  // namespace

QFont windowFont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.0);
    return f;
}

QWidget* createControlWidget(Control* c, QWidget* parent) {
    if (auto* m = qobject_cast<FileListBox*>(c)) {
        auto* w = new FileList(m, parent);
        bind(c, w, [w] { w->reload(); });
        return w;
    }
    if (auto* m = qobject_cast<DirListBox*>(c)) {
        auto* w = new FolderList(m, parent);
        bind(c, w, [w] { w->reload(); });
        return w;
    }
    if (auto* m = qobject_cast<DriveListBox*>(c)) {
        auto* w = new DriveList(m, parent);
        QObject::connect(w, &QComboBox::activated, m,
                         [m, w](int i) { m->setDrive(w->itemData(i).toString()); });
        bind(c, w, [m, w] {
            w->clear();
            for (const Drive& d : m->drives())
                w->addItem(readableName(DriveListBox::entryText(d)), d.root);
            w->setCurrentIndex(w->findData(m->drive()));
        });
        return w;
    }
    if (auto* m = qobject_cast<ComboBox*>(c)) {
        auto* w = new QComboBox(parent);
        w->setEditable(true);
        w->setInsertPolicy(QComboBox::NoInsert);
        w->setCompleter(nullptr);  // what the user types is the pattern, as typed
        QLineEdit* edit = w->lineEdit();
        handOverWhenSettled(
            edit, &QLineEdit::textChanged, w, [edit] { return edit->text(); }, m);
        QObject::connect(w, &QComboBox::activated, m, [m](int i) { m->pickItem(i); });
        bind(c, w, [m, w] {
            // Filling the list rewrites the edit field: none of that is the user's.
            QSignalBlocker quiet(w->lineEdit());
            QStringList shown;
            for (int i = 0; i < w->count(); ++i) shown << w->itemText(i);
            if (shown != m->items()) {
                w->clear();
                w->addItems(m->items());
                // The drop-down list is as wide as its longest entry.
                w->view()->setMinimumWidth(w->view()->sizeHintForColumn(0) + 24);
            }
            if (w->currentText() != m->text()) w->setEditText(m->text());
        });
        return w;
    }
    if (auto* m = qobject_cast<TextBox*>(c)) return createTextBox(m, parent);
    if (auto* m = qobject_cast<CommandButton*>(c)) {
        auto* w = new Button(m, parent);
        bind(c, w, [m, w] { w->setText(m->caption()); });
        return w;
    }
    if (auto* m = qobject_cast<ImageBox*>(c)) {
        auto* w = new ImageWidget(m, parent);
        bind(c, w, [w] { w->update(); });
        return w;
    }
    if (auto* m = qobject_cast<OptionButton*>(c)) {
        auto* w = new QRadioButton(parent);
        // Toggled covers the mouse, the keyboard and a screen reader's toggle action.
        QObject::connect(w, &QRadioButton::toggled, m, [m](bool on) {
            if (on) m->setValue(true);
        });
        bind(c, w, [m, w] {
            w->setText(m->caption());
            w->setChecked(m->value());
        });
        return w;
    }
    if (auto* m = qobject_cast<CheckBox*>(c)) {
        auto* w = new QCheckBox(parent);
        QObject::connect(w, &QCheckBox::clicked, m, [m](bool on) { m->setValue(on); });
        bind(c, w, [m, w] {
            w->setText(m->caption());
            w->setChecked(m->value());
        });
        return w;
    }
    if (auto* m = qobject_cast<LineShape*>(c)) {
        auto* w = new QFrame(parent);
        w->setFrameShape(QFrame::HLine);
        w->setFrameShadow(QFrame::Sunken);
        w->setObjectName(m->name());
        w->setGeometry(twipsToPixelsX(m->x1), twipsToPixelsY(m->y1) - 1,
                       twipsToPixelsX(m->x2 - m->x1), 2);
        return w;
    }
    if (qobject_cast<Timer*>(c)) return nullptr;

    // A frame holds controls of its own; any other plain control is a label.
    const bool isFrame =
        !c->findChildren<Control*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    if (isFrame) {
        auto* w = new QGroupBox(parent);
        // The caption sits on the frame's top line, as a classic frame draws it.
        w->setStyleSheet(
            "QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }");
        bind(c, w, [c, w] { w->setTitle(c->caption()); });
        createControlWidgets(c, w);
        return w;
    }
    auto* w = new LabelWidget(parent);
    w->setWordWrap(true);
    bind(c, w, [c, w] {
        w->setAlignment(c->alignment());
        w->setText(readableName(c->caption()));
    });
    return w;
}

void createControlWidgets(QObject* owner, QWidget* parent) {
    for (Control* c : owner->findChildren<Control*>(QString(), Qt::FindDirectChildrenOnly))
        createControlWidget(c, parent);
}

}  // namespace pictavo
