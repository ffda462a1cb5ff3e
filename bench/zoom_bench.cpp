// A double click on a photo in the full-screen view of a 1920 x 1080 screen,
// the way the window does it: the zoom of the view's picture box, painted
// into a frame of the screen's size (the window's own drawing, without the
// window system's copy to the screen).
//
//   zoom_bench FILE [RUNS]
//
// prints, each the median of RUNS:
//   first    from the double click to the first magnified frame painted
//            (the picture already shown, magnified; the full picture's
//            decode starts in the background meanwhile)
//   sharp    from the double click to the frame painted from the full
//            picture at 100 %
//   pan 100  one frame after a drag, at 100 % and at 400 %
//   pan 400
// and the process's peak memory (VmHWM) against its memory before the first
// double click, with the full picture's own size.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/display/file_display.h"
#include "core/display/picture_zoom.h"
#include "core/forms/controls.h"
#include "core/forms/twips.h"
#include "core/pictures/picture_loader.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr QSize kScreen(1920, 1080);

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A line of /proc/self/status, in MiB.
double statusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}

void paint(const pictavo::PictureZoom& zoom, QImage& frame) {
    QPainter painter(&frame);
    painter.fillRect(frame.rect(), Qt::black);
    zoom.paint(painter);
}

int run(const QString& path, int runs) {
    pictavo::setLogicalDpiOverride(96);
    // The full-screen view's picture: decoded for the screen, fitted, centred.
    const pictavo::PictureResult shown = pictavo::loadPicture(path, kScreen, 96.0);
    if (!shown.ok()) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(shown.errorText));
        return 1;
    }
    pictavo::ImageBox box(nullptr, QStringLiteral("Image1"), {}, false);
    box.setStretch(true);
    box.setPicture(pictavo::FileDisplay::toBox(shown.picture));
    const QSize fittedSize = shown.picture.naturalSize.scaled(kScreen, Qt::KeepAspectRatio);
    const QRect fitted(QPoint((kScreen.width() - fittedSize.width()) / 2,
                              (kScreen.height() - fittedSize.height()) / 2),
                       fittedSize);
    pictavo::PictureZoom zoom(&box);
    zoom.setArea(kScreen, fitted);
    QImage frame(kScreen, QImage::Format_RGB32);
    const QPointF centre(kScreen.width() / 2.0, kScreen.height() / 2.0);
    const double before = statusMiB("VmRSS:");

    std::vector<double> first, sharp, pan100, pan400;
    for (int i = 0; i < runs; ++i) {
        zoom.fit();
        const auto start = Clock::now();
        zoom.doubleClick(centre);
        paint(zoom, frame);
        first.push_back(millisSince(start));
        while (zoom.fullPicture().isNull()) {
            if (!zoom.decodingFullPicture()) {
                std::fprintf(stderr, "no full picture of %s\n", qPrintable(path));
                return 1;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        paint(zoom, frame);
        sharp.push_back(millisSince(start));

        for (auto* times : {&pan100, &pan400}) {
            for (int step = 0; step < 20; ++step) {
                const auto panStart = Clock::now();
                zoom.drag(QPointF(step % 2 ? -37 : 41, step % 2 ? -23 : 29));
                paint(zoom, frame);
                times->push_back(millisSince(panStart));
            }
            zoom.wheel(2 * pictavo::ZoomView::kWheelNotch, centre);  // 100 % to 400 %
        }
    }
    const QImage& full = zoom.fullPicture();
    std::printf("picture %dx%d, shown at %dx%d, %d runs\n", full.width(), full.height(),
                shown.picture.image.width(), shown.picture.image.height(), runs);
    std::printf("first frame median %.2f ms\n", median(first));
    std::printf("sharp 100 %% median %.2f ms\n", median(sharp));
    std::printf("pan 100 %% median %.2f ms\n", median(pan100));
    std::printf("pan 400 %% median %.2f ms\n", median(pan400));
    std::printf("memory before %.0f MiB, peak %.0f MiB, full picture %.0f MiB\n", before,
                statusMiB("VmHWM:"), full.sizeInBytes() / 1048576.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;
    return run(QString::fromLocal8Bit(argv[1]), runs);
}
