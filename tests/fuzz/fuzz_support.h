#pragma once
// Helpers shared by the fuzz targets.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace pictavo::fuzz {

// The input as bytes, without copying.
inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A QGuiApplication on the offscreen platform (fonts, images), made once.
void ensureGuiApp();

// Writes the input to this process's scratch file and returns its path; the
// readers that take a path read it from there. The scratch file lives in a
// temporary folder removed at exit.
QString writeScratchFile(const QByteArray& bytes, const QString& suffix);
// Writes `bytes` to the file `path`, replacing it.
void writeFileAt(const QString& path, const QByteArray& bytes);

// Adds `flag` after the fuzzer's own arguments, from LLVMFuzzerInitialize
// (libFuzzer reads its flags after that, the last of a name winning).
void appendFuzzerFlag(int* argc, char*** argv, const char* flag);

// Splits the input at its first NUL byte: the part before and the part after.
struct Split {
    QByteArray head;
    QByteArray tail;
};
Split splitAtNul(const QByteArray& bytes);

}  // namespace pictavo::fuzz
