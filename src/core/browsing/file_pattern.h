#pragma once
// File-list patterns: a ";"-separated list of wildcard patterns ("*" any run
// of characters, "?" any one character), matched without regard to letter
// case the way a Windows file list applies them:
//  - "*.*" matches every name, also one without a dot; in general a pattern
//    ending in ".*" or "." also matches a name without any dot that matches
//    the part before that dot ("*." lists the names without an extension);
//  - spaces around each part are ignored, empty parts are ignored, and a
//    pattern with no parts at all matches every name.

#include <QString>
#include <QStringList>
#include <vector>

namespace pictavo {

class FilePattern {
public:
    explicit FilePattern(const QString& pattern);

    bool matches(const QString& name) const;
    bool matchesEverything() const { return everything_; }

private:
    struct Part {
        std::u16string glob;  // case-folded
        bool alsoUndotted = false;
        std::u16string undottedGlob;  // glob without its trailing "." or ".*"
    };
    std::vector<Part> parts_;
    bool everything_ = false;
};

bool matchesPattern(const QString& name, const QString& pattern);
// The names that match, in their given order.
QStringList filterByPattern(const QStringList& names, const QString& pattern);

}  // namespace pictavo
