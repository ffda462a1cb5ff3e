#pragma once
// File names as the program holds them, as the system spells them and as the
// user reads them. This is the one place that converts between the three.
//
// On Linux a name is bytes, usually but not always UTF-8: archives, cameras
// and old programs leave Latin-1 and other bytes behind. The program holds
// every name and path as a QString in which the valid UTF-8 runs are their
// characters and each byte that is not part of a valid UTF-8 sequence is the
// lone surrogate U+DC80 + (byte - 0x80). No valid text holds a lone
// surrogate, so the mapping is lossless both ways: a name read from the
// system names the same file when it goes back, and two names that differ in
// their bytes stay two different strings. Every port that touches the file
// system takes and gives names in this held form; the system's Unicode
// backends (Windows) hold names as UTF-16 and need no escapes.
//
// What the user types is text; its held form is itself and its bytes are its
// UTF-8. What the user is shown is readableName(): the escapes written out
// as "\xE9", never used to find the file again.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace pictavo {

// The held form of a name or path given as the system's bytes.
QString nameFromBytes(QByteArrayView bytes);
// The system's bytes of a held name: UTF-8 with every escape back as its byte.
QByteArray nameToBytes(const QString& name);
// True when the held name has bytes that are not UTF-8.
bool holdsForeignBytes(const QString& name);
// The name for a pattern match: each escape as U+FFFD, one character for each
// byte. Regular expressions refuse to look at text that holds escapes.
QString matchableName(const QString& name);
// The text shown to the user: each byte that is not UTF-8 as "\xE9".
QString readableName(const QString& text);

// The program's arguments in the held form, the program's own name first.
QStringList heldArguments(int argc, char** argv);
// A held path as the standard library's path on this platform.
std::filesystem::path fileSystemPath(const QString& path);

}  // namespace pictavo
