#pragma once
// Reading profile (INI) files by the rules of the classic profile-string
// call: section and key names match without regard to case and without
// their surrounding spaces, the first matching section and the first
// matching key in it win, lines starting with ';' are comments, a value
// loses its surrounding spaces and one pair of matching surrounding quotes
// (" or '). Files are read as UTF-8, or as Windows-1252 when they are not
// valid UTF-8.

#include <QString>

namespace pictavo {

// Fills *buffer with the value, or with the default when the file, section
// or key is absent, cut to bufferSize - 1 characters (room for the
// terminating NUL of the classic buffer). Returns the number of characters.
int ReadProfileString(const QString& section, const QString& key, const QString& defaultValue,
                      QString* buffer, int bufferSize, const QString& filePath);

// The value of one key, at most 254 characters; empty text on any failure.
QString ReadIniValue(const QString& filePath, const QString& section, const QString& key);

}  // namespace pictavo
