#include "core/forms/ui/label_widget.h"

#include <QAccessibleWidget>
#include <mutex>

namespace pictavo {

namespace {

// Reads the label by its accessible name alone, which the binding keeps as
// the label's caption (or a name given for it): empty stays empty.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* labelAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(LabelWidget::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new LabelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(labelAccessible); });
}

}  // namespace pictavo
