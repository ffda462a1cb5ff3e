/*
 * Shared helpers for the fuzz targets: an offscreen GUI application made once, a per-process
 * scratch file, file writes that abort on failure so the fuzzer reports them, extra libFuzzer
 * flags, and splitting an input at its first NUL.
 */
#include "fuzz_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <vector>

namespace pictavo::fuzz {

void ensureGuiApp() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because the application keeps the argc and argv it is given for its whole
    // life.
    static int argc = 1;
    static char name[] = "pictavo_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

QString writeScratchFile(const QByteArray& bytes, const QString& suffix) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input") + suffix);
    writeFileAt(path, bytes);
    return path;
}

void writeFileAt(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) abort();
    if (file.write(bytes) != bytes.size()) abort();
}

void appendFuzzerFlag(int* argc, char*** argv, const char* flag) {
    // Static so the argv handed back stays valid after return; each call rebuilds it from the
    // current arguments.
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.push_back(const_cast<char*>(flag));
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
}

Split splitAtNul(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    // With no NUL, the whole input is the head and the tail is empty.
    if (nul < 0) return {bytes, {}};
    return {bytes.left(nul), bytes.mid(nul + 1)};
}

}  // namespace pictavo::fuzz
