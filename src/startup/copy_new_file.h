#pragma once
// Copying a file to a name that nothing holds yet.

#include <QString>

namespace pictavo {

// Copies `from` to `to` only when no entry named `to` exists (a broken link
// counts as one), so nothing is ever replaced. False when the copy could not
// be made; a half-written copy is removed again.
bool CopyToNewFile(const QString& from, const QString& to);

}  // namespace pictavo
