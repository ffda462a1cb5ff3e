// Reading registry values as text, the start-marker expansion, standard
// folder lookup and writing strings, over an in-memory registry.

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/fakes.h"
#include "system/globals.h"
#include "system/ports.h"
#include "system/program_end.h"
#include "system/registry_helpers.h"
#include "system/registry_memory.h"

// Readable failures: QString shown as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace pictavo {
namespace {

using namespace reg;

// read() stores every value it converts under this key.
const QString kTestKey = QStringLiteral("Software\\Test");
// The machine's CurrentVersion key and the user's shell folders key hold the folders that start
// markers such as %ProgramFiles% expand to.
const QString kCurrentVersion = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion");
const QString kShellFolders =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

// Builds raw value data with one byte per number. For example, {0x2A, 0, 0, 0} is a little-endian
// DWORD of 42.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray data;
    for (int v : values) data.append(static_cast<char>(v));
    return data;
}

// This is string data as the registry stores it, with one terminating NUL. Other tests store
// strings without it to show that the last character is kept.
QByteArray withNul(const char* text) { return QByteArray(text) + QByteArray(1, '\0'); }

class RegistryTest : public ::testing::Test {
protected:
    // WinDir is what %SystemRoot% expands to. RegValue starts stale so tests can see a read
    // overwrite it. The program end action is replaced by a counter so tests can see whether the
    // program would end.
    void SetUp() override {
        WinDir = QStringLiteral("/sys/win");
        RegValue = QStringLiteral("stale");
        SetProgramEndAction([this] { ++programEnds; });
    }
    // Every read must close each key it opens, also when it fails.
    void TearDown() override { EXPECT_EQ(registry.openKeyCount(), 0) << "a key was left open"; }

    // Stores data as value v of kTestKey under the current user, with the given type, and reads it
    // back as text. Loops rely on each call replacing the value stored before.
    QString read(quint32 type, const QByteArray& data) {
        registry.putValue(kCurrentUser, kTestKey, QStringLiteral("v"), type, data);
        return GetRegValue(kTestKey, QStringLiteral("v"), kCurrentUser, QString());
    }

    // Fills in the machine's program and common files folders and the user's AppData shell folder,
    // which the start markers in the expansion tests look up.
    void putStandardFolders() {
        registry.putValue(kLocalMachine, kCurrentVersion, "ProgramFilesDir", kSz,
                          withNul("/progs"));
        registry.putValue(kLocalMachine, kCurrentVersion, "CommonFilesDir", kSz,
                          withNul("/common"));
        registry.putValue(kCurrentUser, kShellFolders, "AppData", kSz, withNul("/home/u/appdata"));
    }

    // Constructing fakes installs the fake ports for the test's lifetime. It must be declared
    // before registry, which refers into it.
    test::FakePorts fakes;
    MemoryRegistry& registry = fakes.registry;
    int programEnds = 0;
};

struct ConversionCase {
    const char* name;
    quint32 type;
    QByteArray data;
    QString expected;
};

// Each case stores one type and reads it as text. A string drops only one trailing NUL. A DWORD
// reads unsigned, so all ones is 4294967295. A multi-string ends each part with ';' and puts a
// space between parts, so a and b give "a; b;". Link and QWORD values give empty text.
TEST_F(RegistryTest, ConvertsEveryValueTypeToText) {
    // Binary of up to eight bytes reads as a signed little-endian number from its first four
    // bytes: 34 12 is 0x1234 = 4660, and FF FF FF FF is -1. Longer binary and the resource lists
    // are listed byte by byte in hexadecimal without leading zeros, so 0A 1B 00 gives "A1B0". A
    // requirements list of 05 01 gives 0x0105 = 261.
    const ConversionCase cases[] = {
        {"string with its NUL", kSz, withNul("htmlfile"), "htmlfile"},
        {"string without NUL keeps last character", kSz, QByteArray("htmlfile"), "htmlfile"},
        {"only the one NUL is dropped", kSz, QByteArray("ab\0\0", 4), QString("ab") + QChar(0)},
        {"empty string", kSz, QByteArray(), ""},
        {"string of a NUL alone", kSz, QByteArray(1, '\0'), ""},
        {"expandable without marker", kExpandSz, withNul("C:/x"), "C:/x"},
        {"expandable without NUL", kExpandSz, QByteArray("plain"), "plain"},
        {"dword", kDword, bytes({0x2A, 0, 0, 0}), "42"},
        {"dword with top bit reads unsigned", kDword, bytes({0, 0, 0, 0x80}), "2147483648"},
        {"dword all ones", kDword, bytes({0xFF, 0xFF, 0xFF, 0xFF}), "4294967295"},
        {"multi-string", kMultiSz, QByteArray("a\0b\0\0", 5), "a; b;"},
        {"multi-string of one", kMultiSz, QByteArray("abc\0\0", 5), "abc;"},
        {"binary of four bytes is signed", kBinary, bytes({0xFF, 0xFF, 0xFF, 0xFF}), "-1"},
        {"binary of two bytes", kBinary, bytes({0x34, 0x12}), "4660"},
        {"binary of eight bytes uses the first four", kBinary,
         bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), "1"},
        {"binary of nine bytes as hexadecimal", kBinary,
         bytes({0x0A, 0x1B, 0, 0xFF, 1, 2, 3, 4, 0x10}), "A1B0FF123410"},
        {"none of no bytes", kNone, QByteArray(), "0"},
        {"requirements list, small", kResourceRequirementsList, bytes({5, 1}), "261"},
        {"big-endian dword as hexadecimal", kDwordBigEndian, bytes({0, 0, 0, 0x0A}), "000A"},
        {"resource list", kResourceList, bytes({0x0A, 0x1B}), "A1B"},
        {"full resource descriptor", kFullResourceDescriptor, bytes({0xC0, 0x01}), "C01"},
        {"link is not converted", kLink, withNul("x"), ""},
        {"qword is not converted", kQword, bytes({1, 0, 0, 0, 0, 0, 0, 0}), ""},
    };
    for (const auto& c : cases) {
        RegValue = QStringLiteral("stale");
        EXPECT_EQ(read(c.type, c.data), c.expected) << c.name;
        // RegValue is reset to stale before each read, so a match proves the read itself set it.
        EXPECT_EQ(RegValue, c.expected) << c.name;
    }
}

// QueryRegValue gives numbers, not text. A DWORD comes back as a LongLong, so all ones stays
// 4294967295. Four-byte binary comes back as a signed Int, so FE FF FF FF is -2. A missing value
// reports kFileNotFound in status.
TEST_F(RegistryTest, QueryGivesNumbersForDwordAndSmallBinary) {
    registry.putValue(kCurrentUser, kTestKey, "d", kDword, bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    registry.putValue(kCurrentUser, kTestKey, "b", kBinary, bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    RegKey key = 0;
    ASSERT_EQ(registry.openKey(kCurrentUser, kTestKey, kAllAccess, &key), kSuccess);
    const RegQueryResult dword = QueryRegValue(key, "d");
    const RegQueryResult binary = QueryRegValue(key, "b");
    const RegQueryResult missing = QueryRegValue(key, "nothing");
    // The key is closed before the checks, because TearDown expects no key left open.
    registry.closeKey(key);

    EXPECT_EQ(dword.value.typeId(), QMetaType::LongLong);
    EXPECT_EQ(dword.value.toLongLong(), 4294967295LL);
    EXPECT_EQ(binary.value.typeId(), QMetaType::Int);
    EXPECT_EQ(binary.value.toInt(), -2);
    EXPECT_EQ(missing.status, kFileNotFound);
}

// A missing key or value, the wrong root, a root index outside the roots, and a key set read-only
// all read as empty. Each of them also clears RegValue.
TEST_F(RegistryTest, FailuresReadAsEmptyTextAndClearRegValue) {
    registry.putValue(kCurrentUser, kTestKey, "v", kSz, withNul("there"));
    registry.putValue(kCurrentUser, "Software\\Locked", "v", kSz, withNul("there"));
    registry.setReadOnly(kCurrentUser, "Software\\Locked");
    struct Case {
        const char* name;
        QString key;
        QString value;
        qint32 root;
    } cases[] = {
        {"missing key", "Software\\Nothing", "v", kCurrentUser},
        {"missing value", kTestKey, "other", kCurrentUser},
        {"other root", kTestKey, "v", kLocalMachine},
        {"root index 0", kTestKey, "v", 0},
        {"root index 7", kTestKey, "v", 7},
        {"key the user may not write", "Software\\Locked", "v", kCurrentUser},
    };
    for (const auto& c : cases) {
        RegValue = QStringLiteral("stale");
        EXPECT_EQ(GetRegValue(c.key, c.value, c.root), "") << c.name;
        EXPECT_EQ(RegValue, "") << c.name;
    }
}

// Root index 1 selects classes root, 2 local machine and 3 current user. Key and value names match
// without regard to case.
TEST_F(RegistryTest, RootIndexAndNamesAsTheRegistryHasThem) {
    registry.putValue(kLocalMachine, kTestKey, "v", kSz, withNul("machine"));
    registry.putValue(kCurrentUser, kTestKey, "v", kSz, withNul("user"));
    registry.putValue(kClassesRoot, ".html", "", kSz, withNul("htmlfile"));
    EXPECT_EQ(GetRegValue(kTestKey, "v", 2), "machine");
    EXPECT_EQ(GetRegValue(kTestKey, "v", 3), "user");
    EXPECT_EQ(GetRegValue("SOFTWARE\\test", "V", 3), "user");
    EXPECT_EQ(GetRegValue(".html", "", 1), "htmlfile");  // the key's default value
}

// Only one marker is expanded, and only at the very start of the value or right after a leading
// double quote. %SystemRoot%, %ProgramFiles% and %CommonProgramFiles% expand in any case.
// %UserAppData% expands only inside quotes. %windir%, a marker after a path, and a second marker
// stay as written.
TEST_F(RegistryTest, ExpandsStartMarkersOnly) {
    putStandardFolders();
    const struct {
        const char* stored;
        QString expected;
    } cases[] = {
        {"%SystemRoot%/notepad.exe", "/sys/win/notepad.exe"},
        {"%SYSTEMROOT%", "/sys/win"},
        {"%programfiles%/app/run.exe -x", "/progs/app/run.exe -x"},
        {"\"%ProgramFiles%/app/run.exe\" -x", "\"/progs/app/run.exe\" -x"},
        {"%CommonProgramFiles%/shared", "/common/shared"},
        {"\"%commonprogramfiles%\"", "\"/common\""},
        {"%userappdata%/data", "%userappdata%/data"},
        {"\"%UserAppData%/data\"", "\"/home/u/appdata/data\""},
        {"%windir%/system", "%windir%/system"},
        {"/x/%systemroot%", "/x/%systemroot%"},
        {"%systemroot%%programfiles%", "/sys/win%programfiles%"},
        {"\"", "\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(kExpandSz, withNul(c.stored)), c.expected) << c.stored;
        // Stored without its NUL, the last character stays all the same.
        EXPECT_EQ(read(kExpandSz, QByteArray(c.stored)), c.expected) << c.stored;
    }
    EXPECT_EQ(read(kSz, withNul("%SystemRoot%/x")), "%SystemRoot%/x")
        << "plain strings are not expanded";
    // Every marker here had its folder stored, so the program end action never ran.
    EXPECT_EQ(programEnds, 0);
}

// Expansion looks up a folder in the registry during the outer read. RegValue must still end up
// holding the outer, expanded text "/progs/a", not the folder alone.
TEST_F(RegistryTest, ExpansionLeavesRegValueToTheOuterRead) {
    putStandardFolders();
    EXPECT_EQ(read(kExpandSz, withNul("%ProgramFiles%/a")), "/progs/a");
    EXPECT_EQ(RegValue, "/progs/a");
}

// The user's shell folder is tried first and the machine's "Common " folder of that name after it,
// so AppData gives /all/appdata until the user's appdata exists. CommonFilesDir is read from the
// machine's CurrentVersion key. Names match without regard to case.
TEST_F(RegistryTest, FolderLocationFallsBackToTheMachinesCommonFolder) {
    registry.putValue(kLocalMachine, kShellFolders, "Common AppData", kSz, withNul("/all/appdata"));
    EXPECT_EQ(GetFolderLocation("AppData"), "/all/appdata");
    registry.putValue(kCurrentUser, kShellFolders, "appdata", kSz, withNul("/mine"));
    EXPECT_EQ(GetFolderLocation("appdata"), "/mine");
    registry.putValue(kLocalMachine, kCurrentVersion, "CommonfilesDir", kSz, withNul("/common"));
    EXPECT_EQ(GetFolderLocation("CommonFilesDir"), "/common");
    EXPECT_EQ(programEnds, 0);
}

// When a marker's folder is missing, one OK message with no icon, titled AppTitle, names the
// folder as the lookup spells it: programfiles, commonfiles or appdata. Three spaces precede the
// shut-down sentence, and the end action runs exactly once.
TEST_F(RegistryTest, MissingStandardFolderTellsTheUserAndEndsTheProgram) {
    const struct {
        const char* stored;
        const char* folder;
    } cases[] = {
        {"%ProgramFiles%/a", "programfiles"},
        {"%commonprogramfiles%/a", "commonfiles"},
        {"\"%USERAPPDATA%/a\"", "appdata"},
    };
    for (const auto& c : cases) {
        fakes.prompts.messages.clear();
        programEnds = 0;
        // The returned text is not checked here. Only the message and the end call matter.
        read(kExpandSz, withNul(c.stored));
        ASSERT_EQ(fakes.prompts.messages.size(), 1u) << c.stored;
        const MessageRequest& m = fakes.prompts.messages.front();
        EXPECT_EQ(m.text, QStringLiteral(
                              "The Registry is missing information about the location of your ") +
                              c.folder + QStringLiteral("   This program will now shut down."));
        EXPECT_EQ(m.title, AppTitle);
        EXPECT_EQ(m.buttons, Buttons::Ok);
        EXPECT_EQ(m.icon, MessageIcon::None);
        EXPECT_EQ(programEnds, 1) << c.stored;
    }
}

// The order list records that the message was shown and returned before the end action ran.
TEST_F(RegistryTest, ProgramEndComesAfterTheMessageIsClosed) {
    QStringList order;
    fakes.prompts.onMessage = [&](const MessageRequest&) { order << "message"; };
    SetProgramEndAction([&] { order << "end"; });
    GetFolderLocation("programfiles");
    EXPECT_EQ(order, QStringList({"message", "end"}));
}

// Listings built byte by byte let pending events run once per byte of data, for example six times
// for the six bytes of ab\0c\0\0. Strings and values read as numbers let none run.
TEST_F(RegistryTest, ListingsLetEventsRunAfterEveryByte) {
    const struct {
        const char* name;
        quint32 type;
        QByteArray data;
        int eventRuns;
    } cases[] = {
        {"multi-string", kMultiSz, QByteArray("ab\0c\0\0", 6), 6},
        {"hexadecimal listing", kBinary, QByteArray(10, 'x'), 10},
        {"resource list", kResourceList, QByteArray(3, 'x'), 3},
        {"string", kSz, withNul("abc"), 0},
        {"small binary", kBinary, QByteArray(8, 'x'), 0},
        {"dword", kDword, QByteArray(4, 'x'), 0},
    };
    for (const auto& c : cases) {
        fakes.timing.pendingEventRuns = 0;
        read(c.type, c.data);
        EXPECT_EQ(fakes.timing.pendingEventRuns, c.eventRuns) << c.name;
    }
}

// A handler called during a listing reads another value. The outer read must still return "a;" and
// leave that in RegValue.
TEST_F(RegistryTest, HandlerRunningInsideAListingMayReadTheRegistry) {
    registry.putValue(kCurrentUser, kTestKey, "other", kSz, withNul("nested"));
    QString seenInside;
    fakes.timing.onPendingEvents = [&] {
        // Reads only on the first event run. Later runs during the same listing return at once.
        if (!seenInside.isEmpty()) return;
        seenInside = GetRegValue(kTestKey, "other", kCurrentUser);
    };
    EXPECT_EQ(read(kMultiSz, QByteArray("a\0\0", 3)), "a;");
    EXPECT_EQ(seenInside, "nested");
    EXPECT_EQ(RegValue, "a;");
}

// If an event handler throws while binary data is being listed, the read returns the stored
// characters as text, without the NUL, instead of hexadecimal.
TEST_F(RegistryTest, FailureWhileListingBinaryReadsTheValueAsText) {
    fakes.timing.onPendingEvents = [] { throw std::runtime_error("handler failed"); };
    EXPECT_EQ(read(kBinary, withNul("0123456789")), "0123456789");
}

// SetRegValue with root index 2 writes under the local machine and returns 0. It stores the text
// with one trailing NUL, and the value reads back under a differently cased name.
TEST_F(RegistryTest, SetRegValueWritesAStringWithItsNul) {
    const QString fonts = kCurrentVersion + "\\Fonts";
    registry.addKey(kLocalMachine, fonts);
    EXPECT_EQ(SetRegValue(fonts, "WingDing (True Type)", "WingDing.TTF", 2, kSz), 0);
    const auto stored = registry.value(kLocalMachine, fonts, "WingDing (True Type)");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->type, kSz);
    EXPECT_EQ(stored->data, withNul("WingDing.TTF"));
    EXPECT_EQ(GetRegValue(fonts, "wingding (true type)", 2), "WingDing.TTF");
}

// SetRegValue returns non-zero and writes nothing in each of these cases: a missing key, with no
// parent created; a read-only key; any type other than kSz; and root index 9.
TEST_F(RegistryTest, SetRegValueCreatesNoKeyAndWritesOnlyStrings) {
    registry.setReadOnly(kLocalMachine, "Software\\Locked");
    registry.addKey(kLocalMachine, kTestKey);
    EXPECT_NE(SetRegValue("Software\\Missing\\Fonts", "v", "x", 2, kSz), 0);
    EXPECT_FALSE(registry.hasKey(kLocalMachine, "Software\\Missing"));
    EXPECT_NE(SetRegValue("Software\\Locked", "v", "x", 2, kSz), 0);
    EXPECT_FALSE(registry.value(kLocalMachine, "Software\\Locked", "v"));
    EXPECT_NE(SetRegValue(kTestKey, "v", "1", 2, kDword), 0);
    EXPECT_FALSE(registry.value(kLocalMachine, kTestKey, "v"));
    EXPECT_NE(SetRegValue(kTestKey, "v", "x", 9, kSz), 0);
}

}  // namespace
}  // namespace pictavo
