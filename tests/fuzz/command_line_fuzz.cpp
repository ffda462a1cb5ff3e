// The command-line opening's parsing: joining the arguments, the extension of
// the named file and its kind, with the user's own types in the settings.

#include "core/settings/settings.h"
#include "fuzz_support.h"
#include "startup/command_line.h"
#include "support/fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictavo;
    // The settings and other ports, installed once for the whole run.
    [[maybe_unused]] static test::FakePorts* fakes = new test::FakePorts;
    const fuzz::Split split = fuzz::splitAtNul(fuzz::bytesOf(data, size));
    const QStringList patterns = QString::fromUtf8(split.tail).split(QLatin1Char('\n'));
    for (int slot = 1; slot <= 8; ++slot)
        WriteSetting(setting::patternSlot(slot), patterns.value(slot - 1));

    const QStringList arguments = QString::fromUtf8(split.head).split(QLatin1Char(' '));
    const QString text = CommandLineText(arguments);
    const qsizetype cut = text.lastIndexOf(QLatin1Char('/'));
    const std::optional<QString> extension = CommandLineExtension(text.mid(cut + 1).toLower());
    if (extension) {
        if (!extension->startsWith(QLatin1Char('.'))) abort();
        CommandLineFileKind(*extension);
    }
    return 0;
}
