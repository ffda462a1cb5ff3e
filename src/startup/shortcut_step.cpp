#include "startup/shortcut_step.h"

#include "startup/copy_new_file.h"
#include "system/file_existence.h"
#include "system/registry.h"
#include "system/registry_helpers.h"
#include "system/shell_places.h"

namespace pictavo {

void ShortcutStep() {
    const QString startMenu = GetRegValue(
        QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
        QStringLiteral("Start Menu"), reg::kCurrentUser);
    // Without a start menu the shortcut would be looked for in the root folder.
    if (startMenu.isEmpty()) return;
    const QString shortcut = StartMenuShortcut(startMenu);
    if (!FileExists(shortcut)) return;
    const QString entry = SendToFolder() + QLatin1Char('/') + SendToEntryName();
    if (FileExists(entry)) return;
    if (!FolderExists(SendToFolder())) return;
    CopyToNewFile(shortcut, entry);
}

}  // namespace pictavo
