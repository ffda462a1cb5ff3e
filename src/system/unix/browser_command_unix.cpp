/*
 * Turns a browser setting and a page into a program and its arguments; a .desktop entry that
 * EntryCommand refuses gives an empty start.
 */
#include "system/browser_command.h"
#include "system/unix/desktop_entry.h"

namespace pictavo {

BrowserStart BrowserCommand(const QString& browser, const QString& page) {
    if (!browser.endsWith(QStringLiteral(".desktop"))) return {browser, {page}};
    QStringList command = EntryCommand(DesktopEntryExec(browser), page);
    if (command.isEmpty()) return {};
    const QString program = command.takeFirst();
    return {program, command};
}

}  // namespace pictavo
