// Lists a folder of 20,000 files the way the file list does, then refilters
// the list with the pattern as it reads after each keystroke of "*.jpg".
// Prints the median and the slowest of several runs of each step.
//
//   folder_listing_bench [FILES] [RUNS]     defaults: 20000 files, 15 runs
//
// Targets: listing under 100 ms, each refilter well under 50 ms.

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "core/browsing/file_pattern.h"
#include "core/browsing/folder_lists.h"
#include "system/file_io.h"

namespace {

using Clock = std::chrono::steady_clock;

// Camera photos, screenshots, a few texts and names without an extension,
// in mixed letter case, created empty.
bool makeFiles(const QString& folder, int count) {
    static const char* const kinds[] = {"IMG_%05d.JPG", "img_%d.jpg",   "Screenshot %d.png",
                                        "scan%03d.gif", "notes-%d.txt", "README-%d"};
    char name[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, kinds[i % 6], i);
        const QByteArray path = (folder + '/' + name).toUtf8();
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0) return false;
        ::close(fd);
    }
    return true;
}

struct Timing {
    double medianMs;
    double worstMs;
};

Timing measure(int runs, const std::function<qsizetype()>& step, qsizetype* result) {
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        *result = step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    QTemporaryDir dir;
    if (!dir.isValid() || !makeFiles(dir.path(), files)) {
        std::fprintf(stderr, "cannot create the test folder\n");
        return 1;
    }
    std::printf("folder of %d files, %d runs per step\n", files, runs);

    qsizetype count = 0;
    QStringList names;
    const std::unique_ptr<pictavo::FileIo> fileIo = pictavo::makeSystemFileIo();
    Timing t = measure(
        runs,
        [&] {
            names = pictavo::fileListNames(pictavo::entriesToList(*fileIo, dir.path()));
            return names.size();
        },
        &count);
    std::printf("%-38s %8.2f ms median %8.2f ms worst  (%lld names)\n", "read and fileListNames",
                t.medianMs, t.worstMs, static_cast<long long>(count));

    for (const char* pattern :
         {"*", "*.", "*.j", "*.jp", "*.jpg", "*.bmp;*.gif;*.wmf;*.jpg;*.jpeg"}) {
        t = measure(
            runs,
            [&] { return pictavo::filterByPattern(names, QString::fromLatin1(pattern)).size(); },
            &count);
        char label[64];
        std::snprintf(label, sizeof label, "filter \"%s\"", pattern);
        std::printf("%-38s %8.2f ms median %8.2f ms worst  (%lld match)\n", label, t.medianMs,
                    t.worstMs, static_cast<long long>(count));
    }
    return 0;
}
