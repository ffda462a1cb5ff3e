// The held form of file names: every byte string comes back unchanged, and
// what is not UTF-8 is shown as "\xNN".

#include "system/native_name.h"

#include <gtest/gtest.h>

namespace pictavo {
namespace {

struct NameCase {
    const char* what;
    QByteArray bytes;
    QString readable;
    int escapes;  // bytes that are not part of valid UTF-8
};

class HeldName : public ::testing::TestWithParam<NameCase> {};

TEST_P(HeldName, ComesBackAsTheSameBytesAndReadsAsShown) {
    const NameCase& c = GetParam();
    const QString held = nameFromBytes(c.bytes);
    EXPECT_EQ(nameToBytes(held), c.bytes);
    EXPECT_EQ(readableName(held), c.readable);
    EXPECT_EQ(holdsForeignBytes(held), c.escapes > 0);
    // One character for each byte that is not UTF-8, and nothing else changed.
    EXPECT_EQ(matchableName(held).count(QChar::ReplacementCharacter), c.escapes);
    EXPECT_EQ(matchableName(held).size(), held.size());
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, HeldName,
    ::testing::Values(
        NameCase{"Ascii", "a b.jpg", "a b.jpg", 0},
        NameCase{"Utf8", "Caf\xC3\xA9.jpg", QString::fromUtf8("Café.jpg"), 0},
        NameCase{"Utf8FourBytes", "\xF0\x9F\x93\xB7.jpg", QString::fromUtf8("\xF0\x9F\x93\xB7.jpg"),
                 0},
        NameCase{"Latin1", "Caf\xE9.jpg", "Caf\\xE9.jpg", 1},
        NameCase{"LoneContinuation", "a\x80z", "a\\x80z", 1},
        NameCase{"Overlong", "\xC0\xAF", "\\xC0\\xAF", 2},
        NameCase{"EncodedSurrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80", 3},
        NameCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", 4},
        NameCase{"CutShortAtTheEnd", "euro\xE2\x82", "euro\\xE2\\x82", 2},
        NameCase{"ValidAfterInvalid", "\xFF\xC3\xA9", QString::fromUtf8("\\xFF\xC3\xA9"), 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(HeldName, NamesThatReadTheSameStayApart) {
    const QString foreign = nameFromBytes("Caf\xE9.jpg");
    const QString lookalike = nameFromBytes("Caf\\xE9.jpg");
    const QString replaced = nameFromBytes("Caf\xEF\xBF\xBD.jpg");
    EXPECT_EQ(readableName(foreign), readableName(lookalike));
    EXPECT_NE(foreign, lookalike);
    EXPECT_NE(foreign, replaced);
    EXPECT_NE(nameToBytes(foreign), nameToBytes(lookalike));
}

TEST(HeldName, TypedTextBecomesUtf8) {
    EXPECT_EQ(nameToBytes(QString::fromUtf8("Été 2024")), QByteArray("\xC3\x89t\xC3\xA9 2024"));
}

}  // namespace
}  // namespace pictavo
