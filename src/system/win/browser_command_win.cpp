// On Windows the kept browser is always the program file of the registered
// open command.

#include "system/browser_command.h"

namespace pictavo {

BrowserStart BrowserCommand(const QString& browser, const QString& page) {
    return {browser, {page}};
}

}  // namespace pictavo
