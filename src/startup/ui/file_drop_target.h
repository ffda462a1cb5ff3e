#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace pictavo {

// Takes drops of local files and folders anywhere on a window, over its
// controls too (a text box would otherwise take a dropped file as text), and
// hands the first dropped path on. Remote addresses and plain text are left
// to the controls, which refuse them or take them as text.
class FileDropTarget : public QObject {
    Q_OBJECT
public:
    using Open = std::function<void(const QString& path)>;
    // Watches `window` and the controls it holds now; owned by the window.
    FileDropTarget(QWidget* window, Open open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Open open_;
};

}  // namespace pictavo
