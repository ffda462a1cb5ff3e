// The registry value conversions: a value of any type and any bytes, read as
// the helpers read it.

#include "fuzz_support.h"
#include "support/fakes.h"
#include "system/registry_expand.h"
#include "system/registry_helpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo;
    if (size < 1) return 0;
    static test::FakePorts* fakes = new test::FakePorts;  // kept for the whole run
    const quint32 type = data[0] % 13;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    const QString keyPath = QStringLiteral("Software\\Fuzz");
    fakes->registry.putValue(reg::kCurrentUser, keyPath, QStringLiteral("value"), type, bytes);

    GetRegValue(keyPath, QStringLiteral("value"), reg::kCurrentUser);
    ExpandStartMarker(QString::fromUtf8(bytes));
    return 0;
}
