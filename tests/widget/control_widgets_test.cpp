// The widget binding of the control models: every change of a box's text
// reaches its model once and the model's own changes are not echoed back;
// labels are spoken by what they show; the look comes from the model's
// properties, never from a control's name.

#include "core/forms/ui/control_widgets.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "core/forms/controls.h"
#include "support/qt_app.h"
#include "support/qt_print.h"

using namespace pictavo;

namespace {

// Widgets need a QApplication, made before the fixture makes its window.
class WidgetEnvironment : public ::testing::Environment {
public:
    // Runs once before any test, so the QApplication exists before ControlWidgetsTest constructs
    // its `window` member; a QWidget cannot be made without one.
    void SetUp() override { test::ensureWidgetApp(); }
};
// Registered during static initialisation so it is in place before the first test; gtest owns the
// environment, and the pointer is kept only so that the call is made.
const auto* const kWidgets = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

// Models are QObject children of `owner` and their widgets are built into `window`; members go in
// reverse order, so the window and its widgets are destroyed before the models.
class ControlWidgetsTest : public ::testing::Test {
protected:
    // Builds the widgets of the controls made so far and returns the one of `c`.
    template <typename W = QWidget>
    W* widgetOf(Control* c) {
        // Each call builds the widgets again, so a model made after the call gets no widget until
        // the next call; tests therefore make every model first.
        createControlWidgets(&owner, &window);
        // The lookup matches the widget's object name to the model's name, searching recursively
        // so widgets inside a frame are found too; it returns null when no widget of type W
        // carries that name.
        return window.findChild<W*>(c->name());
    }

    QObject owner;
    QWidget window;
};

// The field an assistive tool or the user edits, inside whichever widget the box became.
QWidget* editorOf(QWidget* box) {
    // An editable combo box is edited through its inner line edit; for a non-editable combo
    // lineEdit() is null, which the caller's ASSERT_NE catches.
    if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit();
    return box;
}

// Goes through the widget's own setters, so the change reaches the binding by the widget's change
// signals rather than by key events; a widget of any other type is left as it is.
void setThroughWidget(QWidget* editor, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(text);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) plain->setPlainText(text);
}

// What a screen reader or voice control does over AT-SPI's EditableText.
void setThroughAccessibility(QWidget* editor, const QString& text) {
    // An ASSERT here returns only from this helper: the failure is recorded and the calling test
    // carries on.
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(editor);
    ASSERT_NE(a11y, nullptr);
    ASSERT_NE(a11y->editableTextInterface(), nullptr);
    // Replaces the whole text: with "*.bmp" shown, characterCount is 5 and replaceText(0, 5,
    // "*.gif") leaves only "*.gif".
    a11y->editableTextInterface()->replaceText(0, a11y->textInterface()->characterCount(), text);
}

// Anything other than a line edit is read as a plain text edit, the other kind editorOf returns
// for these boxes.
QString shownText(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
    return qobject_cast<QPlainTextEdit*>(editor)->toPlainText();
}

// Three kinds of box times two ways of setting give six runs, each with its own local owner and
// window that hide the fixture's. ComboBox is returned through a TextBox* factory, so it is
// checked through the same TextBox::change signal.
TEST_F(ControlWidgetsTest, EveryChangeOfABoxTextReachesTheModelOnceAndNothingEchoes) {
    const struct {
        const char* box;
        std::function<TextBox*(QObject*)> make;
    } boxes[] = {
        {"text box", [](QObject* o) { return new TextBox(o, "Text1"); }},
        {"pattern box", [](QObject* o) { return new ComboBox(o, "Combo1"); }},
        {"several lines",
         [](QObject* o) {
             auto* box = new TextBox(o, "Text1");
             box->setMultiLine(true);
             return box;
         }},
    };
    const struct {
        const char* how;
        void (*set)(QWidget*, const QString&);
    } ways[] = {{"widget", setThroughWidget}, {"assistive tool", setThroughAccessibility}};
    for (const auto& b : boxes)
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(b.box) + " set through the " + way.how);
            QObject owner;
            QWidget window;
            TextBox* model = b.make(&owner);
            // Set before the widgets exist, so the widget starts out showing "*.bmp" and this
            // change is never counted.
            model->setText("*.bmp");
            createControlWidgets(&owner, &window);
            QWidget* editor = editorOf(window.findChild<QWidget*>(model->name()));
            ASSERT_NE(editor, nullptr);
            int changes = 0;
            // Connected only after the widgets are built, so anything that building raises is left
            // out of the count.
            QObject::connect(model, &TextBox::change, [&] { ++changes; });

            way.set(editor, "*.gif");
            // Lets any queued work of the binding run before the model is checked.
            QApplication::processEvents();
            EXPECT_EQ(model->text(), "*.gif");
            // A count of 2 here would mean the widget's answer to its own edit came back into the
            // model as a second change.
            EXPECT_EQ(changes, 1);

            model->setText("*.png");  // the model's own change: shown, not sent back
            QApplication::processEvents();
            EXPECT_EQ(shownText(editor), "*.png");
            EXPECT_EQ(model->text(), "*.png");
            // The model's own setText raises change once more (1 to 2); a 3 would mean the
            // widget's update was sent back as another change.
            EXPECT_EQ(changes, 2);
        }
}

// Down on the combo steps from "*.bmp" to the next item, "*.gif"; the binding must report this as
// a click and not as a text change.
TEST_F(ControlWidgetsTest, PickingFromThePatternListRaisesClickNotChange) {
    auto* model = new ComboBox(&owner, "Combo1");
    model->addItem("*.bmp");
    model->addItem("*.gif");
    model->setText("*.bmp");
    auto* combo = widgetOf<QComboBox>(model);
    int changes = 0, clicks = 0;
    QObject::connect(model, &TextBox::change, [&] { ++changes; });
    QObject::connect(model, &ComboBox::clicked, [&] { ++clicks; });

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The key goes straight to the combo, so the widget needs neither to be shown nor to have
    // focus.
    QApplication::sendEvent(combo, &down);
    QApplication::processEvents();

    EXPECT_EQ(model->text(), "*.gif");
    EXPECT_EQ(combo->lineEdit()->text(), "*.gif");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 0);
}

// The box is made before widgetOf, so both widgets come from the one createControlWidgets call.
TEST_F(ControlWidgetsTest, AnEmptyLabelSaysNothingAndKeepsItsNameInTheDescription) {
    auto* label = new Label(&owner, "Label1");
    auto* box = new TextBox(&owner, "Text2(0)");
    auto* w = widgetOf(label);
    EXPECT_EQ(w->accessibleName(), "");
    EXPECT_EQ(w->accessibleDescription(), "Label1");

    // No processEvents follows, so the accessible name has to follow the caption at once.
    label->setCaption("Actual image size 40 X 30");
    EXPECT_EQ(w->accessibleName(), "Actual image size 40 X 30");
    label->setCaption(QString());
    EXPECT_EQ(w->accessibleName(), "");
    EXPECT_EQ(w->accessibleDescription(), "Label1");

    // A box shows no caption of its own: its name tells which box it is.
    EXPECT_EQ(window.findChild<QWidget*>("Text2(0)")->accessibleName(), box->name());
}

// Read as an assistive tool reads it (AT-SPI asks the accessible interface
// for the name): a label says what it shows, and an empty one says nothing,
// inside a frame too, where Qt would read the frame's caption instead.
TEST_F(ControlWidgetsTest, ALabelIsReadByWhatItShowsInsideAFrameToo) {
    // The rectangles are in twips; the label Label3 is a child of the frame model, so its widget
    // ends up inside the frame's widget.
    auto* frame = new Frame(&owner, "Frame1", {0, 0, 6375, 5175});
    frame->setCaption("Print Options");
    auto* inFrame = new Label(frame, "Label3", {240, 2280, 5895, 255});
    auto* alone = new Label(&owner, "Label1", {0, 6000, 3000, 255});
    // Widgets are built once; the cases then run in order on the same widgets, so "emptied again"
    // checks clearing a caption that was set just before.
    createControlWidgets(&owner, &window);
    const struct {
        const char* what;
        Label* label;
        QString caption;
    } cases[] = {
        {"empty, in a frame", inFrame, ""},
        {"with a caption, in a frame", inFrame, " Actual image size in inches : Height 1.0\""},
        {"emptied again, in a frame", inFrame, ""},
        {"empty, alone", alone, ""},
        {"with a caption, alone", alone, "Actual image size 40 X 30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.label->setCaption(c.caption);
        auto* widget = window.findChild<QWidget*>(c.label->name());
        ASSERT_NE(widget, nullptr);
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(a11y, nullptr);
        // Compared as shown, so the leading space and the trailing quote of the second caption
        // must reach the name untrimmed.
        EXPECT_EQ(a11y->text(QAccessible::Name), c.caption);
        EXPECT_EQ(a11y->text(QAccessible::Description), c.label->name());
        // The role must stay StaticText whether or not the label has a caption.
        EXPECT_EQ(a11y->role(), QAccessible::StaticText);
    }
}

TEST_F(ControlWidgetsTest, ALabelLooksAsItsPropertiesSayWhateverItsName) {
    // An invalid colour in a case means the property is unset; the label should then keep this
    // default text colour of the window.
    const QColor windowText = window.palette().color(QPalette::WindowText);
    const struct {
        const char* name;
        QColor fore, back;
        BorderStyle border;
        Qt::Alignment alignment;
    } cases[] = {
        // Names that once carried a look of their own get none without properties.
        {"seconds", {}, {}, BorderStyle::None, Qt::AlignLeft | Qt::AlignTop},
        {"Label5", {}, {}, BorderStyle::None, Qt::AlignLeft | Qt::AlignTop},
        {"Label6(0)", {}, {}, BorderStyle::None, Qt::AlignHCenter | Qt::AlignTop},
        {"Counter", Qt::black, Qt::white, BorderStyle::FixedSingle, Qt::AlignCenter},
        {"Warning", QColor(192, 0, 0), {}, BorderStyle::None, Qt::AlignHCenter | Qt::AlignTop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QObject owner;
        QWidget window;
        // A fresh owner and window per case keep the names of different cases from matching one
        // another's widgets.
        auto* model = new Label(&owner, c.name, {0, 0, 1200, 600});
        // Every case shows the same caption "12", so only the properties differ.
        model->setCaption("12");
        model->setForeColor(c.fore);
        model->setBackColor(c.back);
        model->setBorderStyle(c.border);
        model->setAlignment(c.alignment);
        createControlWidgets(&owner, &window);
        auto* label = window.findChild<QLabel*>(c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->palette().color(QPalette::WindowText),
                  c.fore.isValid() ? c.fore : windowText);
        // The background is filled only when a back colour is set; otherwise the label's parent
        // shows through.
        EXPECT_EQ(label->autoFillBackground(), c.back.isValid());
        if (c.back.isValid()) {
            EXPECT_EQ(label->palette().color(QPalette::Window), c.back);
        }
        EXPECT_EQ(label->frameShape(),
                  c.border == BorderStyle::FixedSingle ? QFrame::Box : QFrame::NoFrame);
        EXPECT_EQ(label->alignment(), c.alignment);

        model->setForeColor(Qt::blue);  // a later change is drawn too
        // No processEvents: a property change after the widget exists is applied to the palette at
        // once.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }
}

// Inside a frame (drawn through a style sheet) the label is still drawn in its colours.
TEST_F(ControlWidgetsTest, ALabelInAFrameIsDrawnInItsColours) {
    auto* frame = new Frame(&owner, "Frame1", {0, 0, 3000, 1500});
    frame->setCaption("Print Options");
    auto* model = new Label(frame, "Note", {150, 300, 1500, 600});
    model->setCaption("MMMMMMMM");
    model->setForeColor(QColor(192, 0, 0));
    model->setBackColor(Qt::white);
    model->setBorderStyle(BorderStyle::FixedSingle);
    createControlWidgets(&owner, &window);
    auto* label = window.findChild<QLabel*>("Note");
    ASSERT_NE(label, nullptr);
    // Confirms the frame became a QGroupBox, so the check covers the frame's style-sheet path.
    ASSERT_NE(qobject_cast<QGroupBox*>(label->parentWidget()), nullptr);
    const QImage drawn = label->grab().toImage();

    // Column 0 at mid-height lies on the box frame, which is drawn in the text colour (192, 0, 0).
    EXPECT_EQ(drawn.pixelColor(0, drawn.height() / 2), QColor(192, 0, 0))
        << "the border, in the text colour";
    // Two pixels in from the left edge and three up from the bottom is inside the border, on the
    // filled white background.
    EXPECT_EQ(drawn.pixelColor(2, drawn.height() - 3), QColor(Qt::white)) << "the background";
    bool redText = false;
    // Searches for any strongly red pixel rather than the exact colour, since glyph edges are
    // blended with the white background; the wide "MMMMMMMM" caption gives many pixels to find.
    for (int y = 0; y < drawn.height() && !redText; ++y)
        for (int x = 0; x < drawn.width() && !redText; ++x) {
            const QColor p = drawn.pixelColor(x, y);
            redText = p.red() > 150 && p.green() < 60 && p.blue() < 60;
        }
    EXPECT_TRUE(redText) << "no pixel of the caption is dark red";
}

TEST_F(ControlWidgetsTest, ATextBoxIsBuiltAsItsPropertiesSayWhateverItsName) {
    // With the owner named Form1 and the box Text1, the one-line result must come from the model's
    // MultiLine property, as the assertion message states.
    owner.setObjectName("Form1");
    auto* single = new TextBox(&owner, "Text1");
    auto* viewer = new TextBox(&owner, "Viewer");
    viewer->setMultiLine(true);
    viewer->setScrollBars(ScrollBars::Both);
    viewer->setLocked(true);
    viewer->setMousePointer(MousePointer::Arrow);
    // The widgets are built only after every property of both boxes is set.
    auto* line = widgetOf<QLineEdit>(single);
    ASSERT_NE(line, nullptr) << "Text1 of Form1 is one line unless its model says otherwise";
    EXPECT_FALSE(line->isReadOnly());
    EXPECT_EQ(line->cursor().shape(), Qt::IBeamCursor);

    auto* text = window.findChild<QPlainTextEdit*>("Viewer");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The plain text edit shows its cursor over its viewport, so that is where the arrow pointer
    // is looked for.
    EXPECT_EQ(text->viewport()->cursor().shape(), Qt::ArrowCursor);

    viewer->setMousePointer(MousePointer::Default);  // back to the box's own I-beam
    EXPECT_EQ(text->viewport()->cursor().shape(), Qt::IBeamCursor);
    // Vertical turns the horizontal bar off and keeps the vertical one always on.
    viewer->setScrollBars(ScrollBars::Vertical);
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

}  // namespace
