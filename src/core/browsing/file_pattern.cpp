/*
 * Compiles a ';'-separated pattern once into case-folded parts, then tests names against them with
 * a backtracking wildcard match. The everything flag short-circuits both matches and
 * filterByPattern.
 */
#include "core/browsing/file_pattern.h"

namespace pictavo {

namespace {

std::u16string folded(const QString& text) {
    const QString f = text.toCaseFolded();
    return std::u16string(reinterpret_cast<const char16_t*>(f.utf16()), f.size());
}

// Classic wildcard match with one backtrack point: on a mismatch after a
// "*", let that "*" swallow one more character and retry. Linear for the
// usual patterns, never worse than names x pattern.
bool globMatch(const std::u16string& glob, const QString& name) {
    const qsizetype n = name.size();
    const size_t m = glob.size();
    qsizetype i = 0;
    size_t p = 0;
    size_t starP = std::u16string::npos;
    qsizetype starI = 0;
    while (i < n) {
        if (p < m && glob[p] == u'*') {
            starP = p++;
            starI = i;
            continue;
        }
        // The name is folded one UTF-16 unit at a time to meet the pre-folded glob. Example:
        // '*.jpg' on 'x.y.jpg' fails at 'y', and the '*' takes one more character on each retry
        // until '.jpg' lines up at the last dot.
        if (p < m && (glob[p] == u'?' || glob[p] == QChar::toCaseFolded(name.at(i).unicode()))) {
            ++p;
            ++i;
            continue;
        }
        if (starP == std::u16string::npos) return false;
        p = starP + 1;
        i = ++starI;
    }
    while (p < m && glob[p] == u'*') ++p;
    return p == m;
}

bool isAllStars(const std::u16string& glob) {
    return glob.find_first_not_of(u'*') == std::u16string::npos;
}

}  // namespace

FilePattern::FilePattern(const QString& pattern) {
    for (const QString& raw : pattern.split(u';')) {
        const QString text = raw.trimmed();
        if (text.isEmpty()) continue;
        Part part;
        part.glob = folded(text);
        std::u16string base;
        // '*.*' gives base '*'. '*.' also gives base '*', so it matches names without a dot as
        // well as names ending in one. '.*' and '.' leave base empty and get no undotted form.
        if (text.endsWith(QLatin1String(".*"))) {
            base = part.glob.substr(0, part.glob.size() - 2);
        } else if (text.endsWith(u'.')) {
            base = part.glob.substr(0, part.glob.size() - 1);
        }
        if (!base.empty()) {
            part.alsoUndotted = true;
            part.undottedGlob = base;
        }
        // "*", "**" and "*.*" (a "*" base that also takes undotted names).
        if (isAllStars(part.glob) ||
            (text.endsWith(QLatin1String(".*")) && !base.empty() && isAllStars(base)))
            everything_ = true;
        parts_.push_back(std::move(part));
    }
    // An empty pattern, or one made only of ';' and spaces, matches everything.
    if (parts_.empty()) everything_ = true;
}

bool FilePattern::matches(const QString& name) const {
    if (everything_) return true;
    for (const Part& part : parts_) {
        if (globMatch(part.glob, name)) return true;
        // The undotted glob is tried only on names with no dot at all, so '*.' does not take
        // 'a.b'.
        if (part.alsoUndotted && !name.contains(u'.') && globMatch(part.undottedGlob, name))
            return true;
    }
    return false;
}

bool matchesPattern(const QString& name, const QString& pattern) {
    return FilePattern(pattern).matches(name);
}

QStringList filterByPattern(const QStringList& names, const QString& pattern) {
    const FilePattern compiled(pattern);
    // The list is returned unchanged, with no per-name match.
    if (compiled.matchesEverything()) return names;
    QStringList out;
    for (const QString& name : names)
        if (compiled.matches(name)) out.append(name);
    return out;
}

}  // namespace pictavo
