// Reading profile (INI) files by the classic profile-string rules.

#include "system/profile_file.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

// Readable failures: QString shown as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace pictavo {
namespace {

// Each test gets its own temporary home. profile() writes the given bytes under the one name
// system.ini there and returns its path.
class ProfileFileTest : public ::testing::Test {
protected:
    QString profile(const QByteArray& content) {
        return test::writeFile(home.file(QStringLiteral("system.ini")), content);
    }
    test::TempHome home;
};

// Every case writes a fresh profile and reads one key. A missing section, key or value, and a key
// line without '=', all read as empty. Only the first section of a given name is searched. Quotes
// are stripped only when the first and last characters are the same quote mark and there are at
// least two of them. Bytes that are not UTF-8 are read as Windows-1252.
TEST_F(ProfileFileTest, FindsValuesByTheClassicRules) {
    const struct {
        const char* name;
        QByteArray content;
        const char* section;
        const char* key;
        QString expected;
    } cases[] = {
        {"plain", "[boot.description]\naspect=100,96,96\n", "boot.description", "aspect",
         "100,96,96"},
        {"names without regard to case", "[Boot.Description]\nASPECT=x\n", "boot.DESCRIPTION",
         "Aspect", "x"},
        {"spaces around names and value", "  [ boot ]  \n  aspect  =   a b  \n", " boot ",
         " aspect ", "a b"},
        {"tabs count as spaces", "[s]\n\tk\t=\tv\t\n", "s", "k", "v"},
        {"double quotes removed", "[s]\nk=\"quoted value\"\n", "s", "k", "quoted value"},
        {"single quotes removed", "[s]\nk='single'\n", "s", "k", "single"},
        {"only the outer pair", "[s]\nk=\"a\"b\"\n", "s", "k", "a\"b"},
        {"quotes inside spaces", "[s]\nk=  \" padded \"  \n", "s", "k", " padded "},
        {"unmatched quotes stay", "[s]\nk=\"mixed'\n", "s", "k", "\"mixed'"},
        {"a lone quote stays", "[s]\nk=\"\n", "s", "k", "\""},
        {"first key wins", "[s]\nk=first\nk=second\n", "s", "k", "first"},
        {"first section of the name wins", "[s]\nother=1\n[s]\nk=later\n", "s", "k", ""},
        {"key of another section", "[a]\nk=1\n[b]\nj=2\n", "b", "k", ""},
        {"comment line ignored", "[s]\n;k=commented\nk=real\n", "s", "k", "real"},
        {"commented key is no key", "[s]\n; k=x\n", "s", "; k", ""},
        {"key without equals sign has no value", "[s]\nk\nk=later\n", "s", "k", ""},
        {"empty value", "[s]\nk=\n", "s", "k", ""},
        {"equals sign in the value", "[s]\nk=a=b\n", "s", "k", "a=b"},
        {"missing section", "[s]\nk=v\n", "t", "k", ""},
        {"missing key", "[s]\nk=v\n", "s", "j", ""},
        {"CRLF lines", "[s]\r\nk=v\r\nj=w\r\n", "s", "j", "w"},
        {"byte-order mark", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},
        {"UTF-8", "[s]\nk=caf\xC3\xA9\n", "s", "k", QStringLiteral("caf\u00E9")},
        {"Windows-1252 when not UTF-8", "[s]\nk=caf\xE9 \x80\n", "s", "k",
         QStringLiteral("caf\u00E9 \u20AC")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadIniValue(profile(c.content), c.section, c.key), c.expected) << c.name;
}

// 300 characters come back as 254. A quoted value of 253 characters still comes back whole,
// without its quotes.
TEST_F(ProfileFileTest, LongValueIsCutTo254Characters) {
    const QByteArray value(300, 'v');
    const QString path = profile("[s]\nk=" + value + "\n");
    EXPECT_EQ(ReadIniValue(path, "s", "k"), QString(254, 'v'));
    const QString quoted = profile("[s]\nk=\"" + QByteArray(253, 'q') + "\"\n");
    EXPECT_EQ(ReadIniValue(quoted, "s", "k"), QString(253, 'q'));
}

// A missing file, an empty path and a folder all read as empty text instead of failing.
TEST_F(ProfileFileTest, AbsentFileReadsEmpty) {
    EXPECT_EQ(ReadIniValue(home.file("none.ini"), "s", "k"), "");
    EXPECT_EQ(ReadIniValue(QString(), "s", "k"), "");
    EXPECT_EQ(ReadIniValue(home.path(), "s", "k"), "") << "a folder is no profile";
}

// The buffer size includes one place that holds no character. Size 4 gives "abc" and returns 3, a
// missing key gives the default "dflt" and returns 4, and size 0 gives an empty buffer and returns
// 0.
TEST_F(ProfileFileTest, DefaultAndBufferSizeAsTheCallerGivesThem) {
    const QString path = profile("[s]\nk=abcdef\n");
    QString buffer;
    EXPECT_EQ(ReadProfileString("s", "k", "dflt", &buffer, 4, path), 3);
    EXPECT_EQ(buffer, "abc");
    EXPECT_EQ(ReadProfileString("s", "missing", "dflt", &buffer, 255, path), 4);
    EXPECT_EQ(buffer, "dflt");
    EXPECT_EQ(ReadProfileString("s", "k", "", &buffer, 0, path), 0);
    EXPECT_EQ(buffer, "");
}

}  // namespace
}  // namespace pictavo
