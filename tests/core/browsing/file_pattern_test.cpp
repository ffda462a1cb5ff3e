/*
 * Table tests of name matching and natural order. Each PatternCase runs matchesPattern on UTF-8
 * names, and filterByPattern must keep the input order. Each OrderCase is checked in both
 * directions and against itself, and a shuffled list of 303 names then checks naturalSort against
 * naturalCompare. PrintTo lets GoogleTest print each failing parameter as readable text.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <random>

#include "core/browsing/file_pattern.h"
#include "core/browsing/natural_order.h"

using namespace pictavo;

namespace {

struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << '"' << c.name << "\" against \"" << c.pattern << '"';
}

class PatternMatching : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternMatching, MatchesLikeAWindowsFileList) {
    const PatternCase& c = GetParam();
    // fromUtf8 makes "Straße" a real non-ASCII name, so matching without case is tested beyond
    // ASCII letters.
    EXPECT_EQ(matchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
        << c.name << " against \"" << c.pattern << '"';
}

// In the cases, ";" splits a list whose parts are trimmed, and an empty pattern or only empty
// parts match everything. "*." and "a*.*" also take undotted names, while ".*" takes only names
// starting with a dot. "?" is exactly one character, and "*" gives characters back, so "abcbd"
// fits "*b*d".
INSTANTIATE_TEST_SUITE_P(
    Cases, PatternMatching,
    ::testing::Values(
        // letter case
        PatternCase{"A.JPG", "*.jpg", true}, PatternCase{"Straße.JPG", "*.jpg", true},
        PatternCase{"photo.jpg", "*.JPG", true},
        // the extension must match to the end
        PatternCase{"a.jpg.bak", "*.jpg", false}, PatternCase{"a.jpeg", "*.jpg", false},
        PatternCase{"photo.jpg", "*.j", false}, PatternCase{"photo.jpg", "*.jp*", true},
        // "*.*" takes every name; a trailing "." or ".*" also takes undotted names
        PatternCase{"README", "*.*", true}, PatternCase{".hidden", "*.*", true},
        PatternCase{"README", "*.", true}, PatternCase{"a.txt", "*.", false},
        PatternCase{"abc", "a*.*", true}, PatternCase{"bcd", "a*.*", false},
        PatternCase{"readme", ".*", false}, PatternCase{".profile", ".*", true},
        // "?" is exactly one character
        PatternCase{"a1.bmp", "a?.bmp", true}, PatternCase{"a12.bmp", "a?.bmp", false},
        PatternCase{"a.bmp", "a?.bmp", false},
        // ";" lists, spaces around parts, empty parts and empty patterns
        PatternCase{"notes.TXT", "*.jpg; *.txt ", true}, PatternCase{"x.gif", "*.jpg;*.txt", false},
        PatternCase{"x.jpeg", "*.jpg;;*.jpeg", true}, PatternCase{"anything", "", true},
        PatternCase{"anything", " ; ", true},
        // a "*" that has to give characters back
        PatternCase{"abcbd", "*b*d", true}, PatternCase{"aa", "a*a*a", false},
        PatternCase{"aaa", "a*a*a", true}, PatternCase{"IMG_0001.JPG", "img_*1.jpg", true}));

TEST(FilterByPattern, KeepsTheListOrder) {
    const QStringList names{"b.jpg", "A.GIF", "c.JPG", "d.txt", "e"};
    EXPECT_EQ(filterByPattern(names, "*.jpg;*.gif"), (QStringList{"b.jpg", "A.GIF", "c.JPG"}));
    EXPECT_EQ(filterByPattern(names, "*"), names);
    // Only "e" has no dot, so "*." keeps it alone.
    EXPECT_EQ(filterByPattern(names, "*."), (QStringList{"e"}));
}

// Each pair in natural order: a before b.
struct OrderCase {
    const char* a;
    const char* b;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << '"' << c.a << "\" < \"" << c.b << '"'; }

class NaturalOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NaturalOrder, OrdersPairBothWays) {
    const QString a = QString::fromUtf8(GetParam().a), b = QString::fromUtf8(GetParam().b);
    EXPECT_LT(naturalCompare(a, b), 0) << GetParam().a << " vs " << GetParam().b;
    // Checking both orders plus self-comparison catches a compare that is not antisymmetric or not
    // zero on equal input.
    EXPECT_GT(naturalCompare(b, a), 0);
    EXPECT_EQ(naturalCompare(a, a), 0);
}

// Digit runs compare by value, 2 before 10, even past 64 bits. Text compares without case, "a"
// before "B", a prefix comes before its extension, and digits before letters. Only as tie-breaks
// do fewer leading zeros come first and upper case come before lower.
INSTANTIATE_TEST_SUITE_P(
    Cases, NaturalOrder,
    ::testing::Values(OrderCase{"IMG_2.jpg", "IMG_10.jpg"}, OrderCase{"img_2.jpg", "IMG_10.jpg"},
                      OrderCase{"IMG_9.jpg", "img_10.JPG"}, OrderCase{"a", "B"},
                      OrderCase{"a", "a1"}, OrderCase{"file.jpg", "file1.jpg"},
                      OrderCase{"x9y", "x10a"}, OrderCase{"a2b3", "a2b10"},
                      OrderCase{"a1", "a01"},       // equal values: fewer zeros first
                      OrderCase{"a1b02", "a01b2"},  // the first run that differs decides
                      OrderCase{"a01a", "a1b"},     // text decides before zeros
                      OrderCase{"A.jpg", "a.jpg"},  // same but for case: a fixed order
                      OrderCase{"n99999999999999999999", "n100000000000000000000"},
                      OrderCase{"page 0", "page 1"}, OrderCase{"1", "a"}));

TEST(NaturalSort, AgreesWithNaturalCompare) {
    QStringList names;
    // Name i gets IMG when i is a multiple of 3, a four-digit zero-padded number when i is a
    // multiple of 7, and JPG when i is even. So 0 gives "IMG_0000.JPG" and 7 gives "img_0007.jpg".
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("%1_%2.%3")
                     .arg(i % 3 ? "img" : "IMG")
                     .arg(i % 7 ? QString::number(i)
                                : QStringLiteral("%1").arg(i, 4, 10, QChar('0')))
                     .arg(i % 2 ? "jpg" : "JPG");
    // Three more names equal in value to img_0007.jpg, differing only in zeros and case, exercise
    // the tie-breaks.
    names << "IMG_07.jpg"
          << "img_7.jpg"
          << "Img_7.jpg";
    // A fixed seed keeps the shuffle the same on every run.
    std::shuffle(names.begin(), names.end(), std::mt19937(42));
    naturalSort(names);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return naturalCompare(a, b) < 0;
    }));
    EXPECT_EQ(names.mid(0, 3), (QStringList{"IMG_0000.JPG", "img_1.jpg", "img_2.JPG"}));
}

}  // namespace
