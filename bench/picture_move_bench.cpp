// Moves every file of one folder into another with the safe move engine, as
// Move Pictures Now does: on a worker thread, each copy verified (read back
// from the disk), then the sources deleted. Prints the wall time in
// milliseconds.
//
//   picture_move_bench SOURCE_FOLDER DESTINATION_FOLDER

#include <QDir>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <thread>

#include "core/transfer/temporary_copy.h"
#include "core/transfer/verified_move.h"

using namespace pictavo;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_FOLDER DESTINATION_FOLDER\n", argv[0]);
        return 2;
    }
    const QString from = QString::fromLocal8Bit(argv[1]);
    const QString to = QString::fromLocal8Bit(argv[2]);
    QElapsedTimer clock;
    clock.start();

    QStringList sources;
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        sources << QDir(from).filePath(name);
    const std::unique_ptr<FileIo> files = makeSystemFileIo();
    std::atomic<int> reports = 0;
    const std::atomic<bool> stop = false;
    VerifiedMove move(
        *files, sources, [&](const MoveProgress&) { ++reports; }, &stop);
    int failures = 0;
    std::thread worker([&] {
        removeLeftoverCopies(*files, to);
        for (const QString& source : sources) {
            const QString target = QDir(to).filePath(QFileInfo(source).fileName());
            const CopyResult result = move.copy(source, target, false);
            if (result.outcome == CopyOutcome::Failed) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(source),
                             qPrintable(moveFailureText(result.error)));
                ++failures;
            }
        }
        for (const QString& source : sources)
            if (move.deleteSource(source).outcome != DeleteOutcome::Deleted) ++failures;
    });
    worker.join();

    std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
    std::fprintf(stderr, "%d files, %lld bytes, %d progress reports, %d failures\n",
                 move.progress().filesTotal, static_cast<long long>(move.progress().bytesTotal),
                 reports.load(), failures);
    return failures == 0 ? 0 : 1;
}
