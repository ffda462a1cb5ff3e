// The least a Qt program does before a picture can show: a window of the main
// window's size that paints one colour, sends it to the screen and ends, and
// tells the moment of that paint as the viewer does under
// PICTAVO_EXIT_AFTER_FIRST_PAINT=1. The baseline of
// compare_open_from_file_manager.sh.

#include <QApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class OneColourWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::darkGray);
        if (ending_) return;
        ending_ = true;
        QTimer::singleShot(0, qApp, [] {
            std::fprintf(stderr, "first paint at %lld ns\n",
                         static_cast<long long>(
                             QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs()));
            QCoreApplication::exit(0);
        });
    }

private:
    bool ending_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OneColourWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
