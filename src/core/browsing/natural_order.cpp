/*
 * Builds a sort key per name once, so sorting compares prepared strings instead of reparsing
 * names. Keys compare by encoded text, then by leading zeros, then by the raw name.
 */
#include "core/browsing/natural_order.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace pictavo {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

template <typename T>
int threeWay(const T& a, const T& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// A digit run becomes '0', its length without leading zeros, then those
// digits. Starting with '0' keeps it where a digit sorts among other
// characters; the length makes shorter numbers (smaller values) come first.
NaturalSortKey::NaturalSortKey(const QString& name) : name_(name) {
    const QString folded = name.toCaseFolded();
    const char16_t* s = reinterpret_cast<const char16_t*>(folded.utf16());
    const qsizetype n = folded.size();
    primary_.reserve(n + 4);
    for (qsizetype i = 0; i < n;) {
        if (!isDigit(s[i])) {
            primary_.push_back(s[i++]);
            continue;
        }
        qsizetype zeros = 0;
        while (i < n && s[i] == u'0') ++zeros, ++i;
        const qsizetype start = i;
        while (i < n && isDigit(s[i])) ++i;
        primary_.push_back(u'0');
        // Example: 'img_9' encodes as 'img_', '0', length 1, '9', and 'IMG_010' as 'img_', '0',
        // length 2, '10', so img_9 comes first. A run of only zeros such as '000' gets length 0.
        primary_.push_back(static_cast<char16_t>(i - start));
        primary_.append(s + start, s + i);
        zeros_.push_back(static_cast<char16_t>(zeros));
    }
}

int NaturalSortKey::compare(const NaturalSortKey& other) const {
    // Each later stage runs only on a tie. '0' comes before '00' by zeros_, and 'A' and 'a' are
    // ordered by their raw code units.
    if (int c = threeWay(primary_, other.primary_)) return c;
    if (int c = threeWay(zeros_, other.zeros_)) return c;
    return threeWay(name_, other.name_);
}

int naturalCompare(const QString& a, const QString& b) {
    return NaturalSortKey(a).compare(NaturalSortKey(b));
}

void naturalSort(QStringList& names) {
    std::vector<NaturalSortKey> keys;
    keys.reserve(names.size());
    for (const QString& name : names) keys.emplace_back(name);
    // Indices are sorted against the prebuilt keys, and the names are then copied out in that
    // order.
    std::vector<qsizetype> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (qsizetype i : order) sorted.append(names.at(i));
    names.swap(sorted);
}

}  // namespace pictavo
