#pragma once
// Natural order of file and folder names, as file managers sort them: runs of
// digits compare by their value (IMG_2 before IMG_10), everything else
// without regard to letter case. The order is total: names that differ only
// in leading zeros or in letter case still get a fixed place (fewer leading
// zeros first, then by character code).

#include <QString>
#include <QStringList>
#include <string>

namespace pictavo {

// A name's precomputed sort key; comparing keys is a plain element compare.
class NaturalSortKey {
public:
    explicit NaturalSortKey(const QString& name);

    // < 0, 0 or > 0, like naturalCompare.
    int compare(const NaturalSortKey& other) const;
    bool operator<(const NaturalSortKey& other) const { return compare(other) < 0; }

private:
    std::u16string primary_;  // case-folded text, digit runs encoded by value
    std::u16string zeros_;    // leading zeros of each digit run, the first tie-break
    QString name_;            // the name itself, the last tie-break
};

int naturalCompare(const QString& a, const QString& b);

// Sorts in natural order, computing each name's key once.
void naturalSort(QStringList& names);

}  // namespace pictavo
