#include "core/forms/ui/control_widgets.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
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
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

#include "core/forms/controls.h"
#include "core/forms/list_controls.h"
#include "core/forms/twips.h"

namespace pictavo {

namespace {

QRect pixelRect(const TwipsRect& r) {
    return QRect(twipsToPixelsX(r.left), twipsToPixelsY(r.top), twipsToPixelsX(r.width),
                 twipsToPixelsY(r.height));
}

// Common state of every control: place, visibility, enabled state, names.
void applyCommon(Control* c, QWidget* w) {
    w->setGeometry(pixelRect(c->rect()));
    w->setVisible(c->visible());
    w->setEnabled(c->enabled());
    if (!c->font().family().isEmpty()) {
        QFont f = c->font();
        if (f.family() == QFont().family()) f.setFamily(windowFont().family());
        w->setFont(f);
    }
    const QString spoken = !c->accessibleName().isEmpty() ? c->accessibleName()
                           : !c->caption().isEmpty()      ? c->caption()
                                                          : c->name();
    w->setAccessibleName(spoken);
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
            auto* item = new QListWidgetItem(QString(depth * 2, ' ') + text, this);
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
        if (names_.stringList() != model_->items()) names_.setStringList(model_->items());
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

void styleLabel(Control* c, QLabel* l) {
    const QString n = c->name();
    l->setWordWrap(true);
    if (n.startsWith("Label6")) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    if (n == "seconds") {
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setStyleSheet("QLabel { background: white; color: black; border: 1px solid black; }");
    } else if (c->foreColor().isValid()) {
        l->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(c->foreColor().name()));
    }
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
        auto* w = new QComboBox(parent);
        QObject::connect(w, &QComboBox::activated, m, [m, w](int i) {
            m->setDrive(w->itemData(i).toString());
        });
        bind(c, w, [m, w] {
            w->clear();
            for (const Drive& d : m->drives()) w->addItem(DriveListBox::entryText(d), d.root);
            w->setCurrentIndex(w->findData(m->drive()));
        });
        return w;
    }
    if (auto* m = qobject_cast<ComboBox*>(c)) {
        auto* w = new QComboBox(parent);
        w->setEditable(true);
        w->setInsertPolicy(QComboBox::NoInsert);
        w->setCompleter(nullptr);  // what the user types is the pattern, as typed
        QObject::connect(w->lineEdit(), &QLineEdit::textEdited, m,
                         [m](const QString& t) { m->setText(t); });
        QObject::connect(w, &QComboBox::activated, m, [m](int i) { m->pickItem(i); });
        bind(c, w, [m, w] {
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
    if (auto* m = qobject_cast<TextBox*>(c)) {
        if (m->name() == "Text1" && m->parent() && m->parent()->objectName() == "Form1") {
            auto* w = new QPlainTextEdit(parent);
            w->setReadOnly(true);
            w->setLineWrapMode(QPlainTextEdit::NoWrap);
            w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            w->viewport()->setCursor(Qt::ArrowCursor);
            bind(c, w, [m, w] {
                if (w->toPlainText() != m->text()) w->setPlainText(m->text());
            });
            return w;
        }
        auto* w = new QLineEdit(parent);
        QObject::connect(w, &QLineEdit::textEdited, m, [m](const QString& t) { m->setText(t); });
        bind(c, w, [m, w] {
            if (w->text() != m->text()) w->setText(m->text());
        });
        return w;
    }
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
    const bool isFrame = !c->findChildren<Control*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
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
    auto* w = new QLabel(parent);
    styleLabel(c, w);
    bind(c, w, [c, w] { w->setText(c->caption()); });
    return w;
}

void createControlWidgets(QObject* owner, QWidget* parent) {
    for (Control* c : owner->findChildren<Control*>(QString(), Qt::FindDirectChildrenOnly))
        createControlWidget(c, parent);
}

}  // namespace pictavo
