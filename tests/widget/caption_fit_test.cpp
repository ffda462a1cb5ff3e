// Every caption fits: with the fonts the program is built against, at 96 and
// 144 DPI, each caption's text lies inside its control (nothing clipped) and
// no label's text lies over a neighbouring control. The windows are laid out
// at the DPI under test (positions scale with it); the fonts are measured on
// a surface of that DPI, as a screen of that DPI draws them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "core/forms/controls.h"
#include "core/forms/twips.h"
#include "core/forms/ui/control_widgets.h"
#include "core/settings/settings.h"
#include "mainwindow/form1.h"
#include "mainwindow/ui/form1_window.h"
#include "panel/folder_picker.h"
#include "panel/picture_transfer.h"
#include "panel/print_panel.h"
#include "startup/frm_splash.h"
#include "startup/ui/frm_splash_window.h"
#include "support/fakes.h"
#include "support/qt_app.h"
#include "system/globals.h"
#include "system/program_end.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

// Text may reach this far past an edge: less than a pixel is rounding.
constexpr double kTolerance = 0.5;

std::string text(const QRectF& r) {
    return QString("(%1,%2 %3x%4)")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1)
        .toStdString();
}

bool reachesOutOf(const QRectF& inner, const QRectF& outer) {
    return inner.left() < outer.left() - kTolerance || inner.top() < outer.top() - kTolerance ||
           inner.right() > outer.right() + kTolerance ||
           inner.bottom() > outer.bottom() + kTolerance;
}

bool overlaps(const QRectF& a, const QRectF& b) {
    const QRectF both = a.intersected(b);
    return both.width() > kTolerance && both.height() > kTolerance;
}

// Measures the captions of one window as a screen of `dpi` draws them.
class CaptionMeasure {
public:
    CaptionMeasure(QWidget* window, double dpi) : window_(window), scale_(dpi / 96.0) {
        surface_.setDotsPerMeterX(qRound(dpi / 0.0254));
        surface_.setDotsPerMeterY(qRound(dpi / 0.0254));
    }

    // Every fault found: a caption clipped by its control, a label's text
    // over a neighbour.
    QStringList faults() {
        QStringList found;
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (w->window() != window_ || !w->isVisibleTo(window_)) continue;
            const QString name = w->accessibleDescription();
            const std::optional<QRectF> drawn = textRect(w);
            if (!drawn) continue;
            const QRectF place = inWindow(w, w->rect());
            if (!sizesItself(w) && reachesOutOf(*drawn, place))
                found << QString("%1: text %2 clipped by its control %3")
                             .arg(name, QString::fromStdString(text(*drawn)),
                                  QString::fromStdString(text(place)));
            if (!qobject_cast<QLabel*>(w)) continue;
            for (QWidget* other :
                 w->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (other == w || !other->isVisibleTo(window_) || isPicture(other)) continue;
                const QRectF neighbour = textRect(other).value_or(inWindow(other, other->rect()));
                if (overlaps(*drawn, neighbour))
                    found << QString("%1: text %2 over %3 %4")
                                 .arg(name, QString::fromStdString(text(*drawn)),
                                      other->accessibleDescription(),
                                      QString::fromStdString(text(neighbour)));
            }
        }
        return found;
    }

private:
    QFontMetricsF metrics(const QWidget* w) const { return QFontMetricsF(w->font(), &surface_); }
    double px(double pixelsAt96) const { return pixelsAt96 * scale_; }
    QRectF inWindow(const QWidget* w, const QRectF& r) const {
        return r.translated(w->mapTo(window_, QPoint(0, 0)));
    }
    // A label that sizes itself keeps one edge and takes its text's size.
    static bool sizesItself(const QWidget* w) {
        auto* label = qobject_cast<const QLabel*>(w);
        return label && !label->wordWrap();
    }
    // Labels lie over pictures by design (the start-up screen's); a picture
    // box is a plain widget that draws its picture itself.
    static bool isPicture(const QWidget* w) {
        return w->metaObject() == &QWidget::staticMetaObject;
    }

    // Where the widget's caption is drawn, in window coordinates; none for a
    // control without a caption (or with a symbol for one).
    std::optional<QRectF> textRect(const QWidget* w) const {
        const QFontMetricsF fm = metrics(w);
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty()) return std::nullopt;
            const QRectF inside = label->contentsRect();
            if (!label->wordWrap()) {
                QRectF r(0, 0, fm.horizontalAdvance(label->text()), fm.height());
                if (label->alignment() & Qt::AlignRight) r.moveTopRight(QPointF(label->width(), 0));
                return inWindow(label, r);
            }
            return inWindow(
                label,
                fm.boundingRect(inside, int(label->alignment()) | Qt::TextWordWrap, label->text()));
        }
        if (auto* box = qobject_cast<const QGroupBox*>(w)) {
            if (box->title().isEmpty()) return std::nullopt;
            // The title sits on the top line, 6 pixels in, padded by 2 on each side.
            return inWindow(
                box, QRectF(px(6), 0, fm.horizontalAdvance(box->title()) + px(4), fm.height()));
        }
        auto* button = qobject_cast<const QAbstractButton*>(w);
        if (!button || button->text().isEmpty() || button->text().size() == 1) return std::nullopt;
        const double width = fm.horizontalAdvance(button->text());
        if (qobject_cast<const QPushButton*>(w)) {
            // Centred, with the style's frame and margin on each side.
            const double margin = px(w->style()->pixelMetric(QStyle::PM_ButtonMargin) / 2.0 +
                                     w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
            QRectF r(0, 0, width + 2 * margin, fm.height());
            r.moveCenter(QRectF(w->rect()).center());
            return inWindow(w, r);
        }
        const bool radio = qobject_cast<const QRadioButton*>(w);
        const double indicator =
            px(w->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                             : QStyle::PM_IndicatorWidth) +
               w->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                             : QStyle::PM_CheckBoxLabelSpacing));
        QRectF r(0, 0, indicator + width, fm.height());
        r.moveTop((w->height() - r.height()) / 2);
        return inWindow(w, r);
    }

    QWidget* window_;
    double scale_;
    QImage surface_{1, 1, QImage::Format_RGB32};
};

class CaptionFitTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ensureWidgetApp();
        // The program's own font, as its start sets it.
        previousFont = QApplication::font();
        QApplication::setFont(windowFont());
        setLogicalDpiOverride(GetParam());
        QDir().mkpath(home.file("Pictures"));
        fakes.drives.list = {{"/", "File System", "", ""}};
        BrowserPath = writeFile(home.file("bin/browser"), "#!\n");
        WriteSetting(setting::Help, BrowserPath);
        writeFile(home.file(".local/share/fonts/WingDing.ttf"), "font");
        previousEnd = SetProgramEndAction([] {});
    }
    void TearDown() override {
        SetProgramEndAction(previousEnd);
        setLogicalDpiOverride(0);
        QApplication::setFont(previousFont);
    }
    void expectEveryCaptionFits(QWidget* window) {
        const QStringList faults = CaptionMeasure(window, GetParam()).faults();
        EXPECT_TRUE(faults.isEmpty())
            << window->objectName().toStdString() << " at " << GetParam() << " DPI:\n"
            << faults.join('\n').toStdString();
    }
    TempHome home;
    FakePorts fakes;
    std::function<void()> previousEnd;
    QFont previousFont;
};

TEST_P(CaptionFitTest, StartUpScreen) {
    std::unique_ptr<Form1> main;
    FrmSplash splash(home.file("program"), QString(), [&] {
        if (!main) {
            main = std::make_unique<Form1>();
            main->load();
        }
        return ControlsOf(*main);
    });
    FrmSplashWindow window(splash);
    splash.load();
    QApplication::processEvents();
    ASSERT_EQ(splash.lblVersion->caption(), "Version 2.1.02");
    expectEveryCaptionFits(&window);
}

TEST_P(CaptionFitTest, MainWindowWithItsPanelAndDialogs) {
    Form1 form;
    Form1Window window(form);
    form.load();
    form.setVisible(true);
    QApplication::processEvents();
    expectEveryCaptionFits(&window);

    // The longest texts the display writes into its labels.
    form.Label1->setCaption("Actual image size 12000 X 9000");
    form.Label2->setCaption("99,999,999 Bytes");
    form.seconds->setCaption("60");
    QApplication::processEvents();
    expectEveryCaptionFits(&window);

    form.Command2->click();  // "More": the print and transfer panel, with its longest size text
    QApplication::processEvents();
    ASSERT_TRUE(form.Frame1->visible());
    form.panel().Label3->setCaption(" Actual image size in inches : Height 125.0\"  Width 166.7\"");
    expectEveryCaptionFits(&window);

    form.ADDIT->click();  // the add-type dialog
    QApplication::processEvents();
    auto* addType = window.findChild<QWidget*>("Form2");
    ASSERT_NE(addType, nullptr);
    expectEveryCaptionFits(addType);

    form.panel().transfer->picker().open(home.file("Pictures"));
    QApplication::processEvents();
    auto* picker = window.findChild<QWidget*>("Form4");
    ASSERT_NE(picker, nullptr);
    expectEveryCaptionFits(picker);
}

INSTANTIATE_TEST_SUITE_P(Dpi, CaptionFitTest, ::testing::Values(96, 144),
                         [](const auto& info) { return std::to_string(info.param) + "Dpi"; });

}  // namespace
