#pragma once
// The name Rename gives a file from the user's answer.

#include <QString>

namespace pictavo {

// True when the name ends in a dot and three or four characters ("a.jpg",
// "a.jpeg"); names shorter than five characters never count.
bool hasExtension(const QString& name);

// The ending of `name` that Rename carries over: its last four characters
// when they start with a dot, else its last five when they do, else nothing.
QString extensionOf(const QString& name);

// The answer with one leading dot removed, the old name's extension added
// when it has none of its own, and its first letter upper-cased.
QString newFileName(const QString& answer, const QString& oldName);

}  // namespace pictavo
