// The text reading: both encodings, every mix of line ends, with the line ends
// of either platform, and a file size that may not match the bytes (a file
// that grew or shrank while it was read).

#include <QBuffer>

#include "core/display/text_reading.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo;
    if (size < 1) return 0;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    const TextLineEnds ends = data[0] & 1 ? TextLineEnds::CrOrCrLf : TextLineEnds::CrCrLfOrLf;
    // The size the file claims: its own, or a large one as for a file that grew.
    const qint64 claimed = data[0] & 2 ? kLargeTextBytes + bytes.size() : bytes.size();

    QByteArray copy(bytes);
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const TextReading reading = readText(buffer, claimed, ends);
    if (!reading.ok) abort();
    decodeText(bytes);
    return 0;
}
