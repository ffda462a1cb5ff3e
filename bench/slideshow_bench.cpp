// A slideshow over 20 large JPEGs with the real clock and event loop.
// Reports the CPU time the process uses while the show waits between
// pictures, and the time from the end of each wait to the next picture in
// the picture box (the next file is decoded in the background meanwhile).
//
// Usage: slideshow_bench [folder-for-photos]

#include <sys/resource.h>
#include <sys/time.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "core/forms/controls.h"
#include "mainwindow/form1.h"
#include "system/event_loop_timing.h"
#include "system/ports.h"
#include "system/process_program_starter.h"
#include "system/registry_memory.h"
#include "system/system_drive_table.h"
#include "system/unix/ini_settings_store.h"
#include "system/user_prompts.h"

using namespace pictavo;

namespace {

// CPU time of the whole process, or of the calling (user-interface) thread.
double cpuSeconds(int who = RUSAGE_SELF) {
    // CPU time is user plus system time, each in seconds and microseconds; for example 1 s 0 µs
    // user and 0 s 250000 µs system give 1.25.
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Answers every message with Yes after logging its text, and gives no answer to input boxes and
// file dialogs, so no prompt waits for a person during the show.
class AnswerYes : public UserPrompts {
public:
    Answer message(const MessageRequest& r) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return Answer::Yes;
    }
    std::optional<QString> inputBox(const InputRequest&) override { return std::nullopt; }
    std::optional<QString> openFile(const FileOpenRequest&) override { return std::nullopt; }
};

// The real wait helper, measured: CPU and wall time inside waits, and when
// each wait ended.
class MeasuredTiming : public EventLoopTiming {
public:
    double waitCpu = 0, waitUiCpu = 0, waitWall = 0;
    QElapsedTimer clock;
    qint64 lastWaitEndNs = -1;
    // Wraps the real wait and adds its process CPU, UI-thread CPU (RUSAGE_THREAD counts only the
    // calling thread) and wall time to the totals; the next picture's background decode shows only
    // in the process figure.
    void waitUntil(const std::function<double()>& deadline) override {
        const double cpu0 = cpuSeconds();
        const double ui0 = cpuSeconds(RUSAGE_THREAD);
        QElapsedTimer wall;
        wall.start();
        EventLoopTiming::waitUntil(deadline);
        waitWall += wall.nsecsElapsed() / 1e9;
        waitCpu += cpuSeconds() - cpu0;
        waitUiCpu += cpuSeconds(RUSAGE_THREAD) - ui0;
        // Stamped after the wait returns, so the Image1 handler in main measures from the wait's
        // end; main starts clock before the form runs.
        lastWaitEndNs = clock.nsecsElapsed();
    }
};

// An existing photo is kept, so a folder given on the command line is filled only once; each
// photo's hues are set by its index, e.g. i = 3 runs from hue 111 to 291.
void makePhotos(const QString& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const QString path = QString("%1/photo_%2.jpg").arg(folder).arg(i, 2, 10, QChar('0'));
        if (QFile::exists(path)) continue;
        QImage img(6000, 4000, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 6000, 4000);
        g.setColorAt(0, QColor::fromHsv((i * 37) % 360, 200, 250));
        g.setColorAt(1, QColor::fromHsv((i * 37 + 180) % 360, 200, 90));
        p.fillRect(img.rect(), g);
        // The modulo keeps each 100-pixel square inside 6000 x 4000; k = 1 puts one at (2019,
        // 3329).
        for (int k = 0; k < 400; ++k)
            p.fillRect((k * 7919) % 5900, (k * 104729) % 3900, 100, 100,
                       QColor::fromHsv((k * 13) % 360, 255, 255));
        p.end();
        img.save(path, "JPEG", 90);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is built, because the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Holds the settings file and, with no argument, the photos; it is deleted when main returns.
    QTemporaryDir scratch;
    const QString folder = argc > 1 ? QString(argv[1]) : scratch.filePath("photos");
    QDir().mkpath(folder);
    std::fprintf(stderr, "making photos in %s ...\n", qPrintable(folder));
    makePhotos(folder, 20);

    IniSettingsStore settings(scratch.filePath("config"));
    AnswerYes prompts;
    MeasuredTiming timing;
    timing.clock.start();
    ProcessProgramStarter starter;
    auto drives = makeSystemDriveTable();
    MemoryRegistry registry;
    // Installed before Form1 is created and loaded.
    installPorts({.settings = &settings,
                  .prompts = &prompts,
                  .timing = &timing,
                  .starter = &starter,
                  .drives = drives.get(),
                  .registry = &registry});

    Form1 form;
    form.load();
    form.Dir1->setPath(folder);
    form.Combo1->setText("*.jpg");
    form.seconds->setCaption("2");  // the default view time
    form.File1->setListIndex(0);

    std::vector<double> latenciesMs;
    // Counts a picture only after a wait has ended, and resets the stamp to -1 so each wait yields
    // at most one latency; a picture shown with no wait before it is not counted.
    QObject::connect(form.Image1, &Control::changed, [&] {
        if (timing.lastWaitEndNs < 0 || !form.Image1->hasPicture()) return;
        latenciesMs.push_back((timing.clock.nsecsElapsed() - timing.lastWaitEndNs) / 1e6);
        timing.lastWaitEndNs = -1;
    });

    QElapsedTimer total;
    total.start();
    // The results are read as soon as click returns, so the whole show, waits included, runs
    // within this call.
    form.Start->click();
    std::sort(latenciesMs.begin(), latenciesMs.end());
    // With no latency recorded, median and worst report 0 instead of indexing an empty vector.
    const double median = latenciesMs.empty() ? 0 : latenciesMs[latenciesMs.size() / 2];
    const double worst = latenciesMs.empty() ? 0 : latenciesMs.back();
    std::printf("pictures shown after a wait: %zu\n", latenciesMs.size());
    std::printf("time from the end of a wait to the next picture: median %.1f ms, max %.1f ms "
                "(target < 20 ms)\n",
                median, worst);
    // Floored at 1e-9 s so the percentages stay finite when no wait took place.
    const double wall = std::max(timing.waitWall, 1e-9);
    std::printf("CPU during waits, user-interface thread (the wait itself): %.3f s of %.1f s = "
                "%.2f %% (target < 1 %%)\n",
                timing.waitUiCpu, timing.waitWall, 100.0 * timing.waitUiCpu / wall);
    std::printf("CPU during waits, whole process (with the next picture's decode): %.3f s = "
                "%.2f %%\n",
                timing.waitCpu, 100.0 * timing.waitCpu / wall);
    std::printf("whole show: %.1f s\n", total.elapsed() / 1000.0);
    return 0;
}
