// The freedesktop registry view: the default browser from mimeapps.list and
// desktop entries, the standard folders, and the one value it accepts.

#include "system/unix/registry_xdg.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cctype>

#include "startup/browser_search.h"
#include "startup/help_launch.h"
#include "support/fakes.h"
#include "system/globals.h"
#include "system/ports.h"
#include "system/program_end.h"
#include "system/registry_helpers.h"
#include "system/unix/registry_xdg_browser.h"

// Readable failures: QString shown as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
// The printer sits in Qt's namespace so googletest finds it by argument-dependent lookup for
// QString values.
QT_END_NAMESPACE

namespace pictavo {
namespace {

// Read with root 3, this key gives standard folders taken from the freedesktop locations, and
// writes to it are refused.
const QString kShellFolders =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
// The only key whose writes are kept, under root 2.
const QString kFonts = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Fonts");

// Sets environment variables for the test's lifetime.
class EnvGuard {
public:
    void set(const char* name, const QString& value) {
        remember(name);
        qputenv(name, value.toUtf8());
    }
    // Unsetting is remembered too, so a variable unset for the test comes back afterwards.
    void unset(const char* name) {
        remember(name);
        qunsetenv(name);
    }
    // A null saved value marks a variable that was absent before the test, so it is unset again
    // rather than set to empty.
    ~EnvGuard() {
        for (auto it = saved_.begin(); it != saved_.end(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }

private:
    // Only the first value seen is kept, so repeated set() calls on one name still restore the
    // value from before the test.
    void remember(const char* name) {
        if (!saved_.contains(name)) saved_.insert(name, qgetenv(name));
    }
    QHash<QByteArray, QByteArray> saved_;
};

class XdgRegistryTest : public ::testing::Test {
public:
    // Pointing the system config and data folders and PATH into the temporary home means desktop
    // lists and programs come only from files the test writes. With no current desktop, no
    // desktop-specific list is read unless a case sets one.
    void SetUp() override {
        // Nothing of the machine's own desktop setup may leak in.
        env.set("XDG_CONFIG_DIRS", home.file("etc/xdg"));
        env.set("XDG_DATA_DIRS", home.file("usr/share"));
        env.set("PATH", home.file("bin"));
        env.unset("XDG_CURRENT_DESKTOP");
        fakes.useRegistry(registry);
        // Program ends are counted instead of carried out, so a test can check that none happened.
        SetProgramEndAction([this] { ++programEnds; });
    }

    // Writes a shell stub and marks it executable for the owner so a PATH search finds it. Returns
    // its absolute path, which the expected commands compare against.
    QString program(const QString& relative) {
        const QString path = test::writeFile(home.file(relative), "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }
    void file(const QString& relative, const QByteArray& content) {
        test::writeFile(home.file(relative), content);
    }
    // Extra keys go before Exec. The trailing action group has an Exec of its own, which must not
    // be taken for the main entry's.
    void desktopEntry(const QString& relative, const QByteArray& exec,
                      const QByteArray& extra = {}) {
        file(relative, "[Desktop Entry]\nType=Application\nName=Web\n" + extra + "Exec=" + exec +
                           "\n[Desktop Action window]\nExec=other --window\n");
    }
    // The class of ".html" is the chosen desktop entry id, read as the key's default value under
    // root 1.
    QString htmlClass() { return GetRegValue(".html", "", 1); }
    // The command is the quoted program path followed by "%1", the form the expectations spell
    // out.
    QString openCommand() { return GetRegValue(htmlClass() + "\\Shell\\open\\Command", "", 1); }

    EnvGuard env;
    test::TempHome home;
    // Declared before fakes, so it is destroyed after them.
    XdgRegistry registry;  // outlives the fakes that install it
    test::FakePorts fakes;
    int programEnds = 0;
};

TEST_F(XdgRegistryTest, DefaultBrowserFromTheUsersMimeappsList) {
    const QString webby = program("bin/webby");
    program("bin/other");
    // The added association and the first default, which has no desktop file, are both passed
    // over, leaving web.desktop.
    file(".config/mimeapps.list",
         "[Added Associations]\ntext/html=editor.desktop;\n"
         "[Default Applications]\ntext/html=gone.desktop;web.desktop;\n");
    desktopEntry(".local/share/applications/web.desktop", "webby --new-window %u");
    desktopEntry(".local/share/applications/editor.desktop", "other %F");

    EXPECT_EQ(htmlClass(), "web.desktop");
    // "webby" is found on PATH, and its options are dropped from the command.
    EXPECT_EQ(openCommand(), "\"" + webby + "\" \"%1\"");
    EXPECT_EQ(GetRegValue(".htm", "", 1), "web.desktop");
    // Key and entry names match case-blind.
    EXPECT_EQ(GetRegValue("WEB.desktop\\shell\\OPEN\\command", "", 1), "\"" + webby + "\" \"%1\"");
}

TEST_F(XdgRegistryTest, NoBrowserGivesEmptyText) {
    program("bin/other");
    // A declared default whose program is not installed, and an entry that
    // declares no type at all.
    file(".config/mimeapps.list", "[Default Applications]\ntext/html=web.desktop\n");
    desktopEntry(".local/share/applications/web.desktop", "webby %u");
    desktopEntry(".local/share/applications/other.desktop", "other %u");
    EXPECT_EQ(htmlClass(), "");
    EXPECT_EQ(GetRegValue("web.desktop\\Shell\\open\\Command", "", 1), "");
    // The global RegValue is also left empty after the failed lookup.
    EXPECT_EQ(RegValue, "");
}

// name becomes the test's name, arrange writes the case's files, and id and program give the
// expected class and program.
struct BrowserCase {
    const char* name;
    std::function<void(XdgRegistryTest&)> arrange;
    QString id;
    QString program;  // relative to the home folder
};

class BrowserDiscoveryTest : public XdgRegistryTest,
                             public ::testing::WithParamInterface<BrowserCase> {};

// Both programs exist in every case, so the choice rests only on the declarations that arrange
// writes.
TEST_P(BrowserDiscoveryTest, FindsTheBrowser) {
    program("bin/webby");
    program("bin/other");
    GetParam().arrange(*this);
    EXPECT_EQ(htmlClass(), GetParam().id);
    EXPECT_EQ(openCommand(), "\"" + home.file(GetParam().program) + "\" \"%1\"");
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, BrowserDiscoveryTest,
    ::testing::Values(
        BrowserCase{"http handler in the system's list",
                    [](XdgRegistryTest& t) {
                        t.file("usr/share/applications/mimeapps.list",
                               "[Default Applications]\nx-scheme-handler/http=web.desktop\n");
                        t.desktopEntry("usr/share/applications/web.desktop", "webby %u");
                    },
                    "web.desktop", "bin/webby"},
        BrowserCase{"desktop-specific list before the plain one",
                    [](XdgRegistryTest& t) {
                        // Of the desktops "Tiny" and "GNOME", only the lowercase gnome list
                        // exists, and it is read before the plain list.
                        t.env.set("XDG_CURRENT_DESKTOP", "Tiny:GNOME");
                        t.file("etc/xdg/mimeapps.list",
                               "[Default Applications]\ntext/html=other.desktop\n");
                        t.file("etc/xdg/gnome-mimeapps.list",
                               "[Default Applications]\ntext/html=web.desktop\n");
                        t.desktopEntry("usr/share/applications/web.desktop", "webby %u");
                        t.desktopEntry("usr/share/applications/other.desktop", "other %u");
                    },
                    "web.desktop", "bin/webby"},
        BrowserCase{"user's list before the system's",
                    [](XdgRegistryTest& t) {
                        t.file(".config/mimeapps.list",
                               "[Default Applications]\ntext/html=other.desktop\n");
                        t.file("etc/xdg/mimeapps.list",
                               "[Default Applications]\ntext/html=web.desktop\n");
                        t.desktopEntry("usr/share/applications/web.desktop", "webby %u");
                        t.desktopEntry(".local/share/applications/other.desktop", "other %u");
                    },
                    "other.desktop", "bin/other"},
        BrowserCase{"absolute program with a space, quoted",
                    [](XdgRegistryTest& t) {
                        const QString run = t.program("opt/my browser/run");
                        t.file(".config/mimeapps.list",
                               "[Default Applications]\ntext/html=web.desktop\n");
                        t.desktopEntry(".local/share/applications/web.desktop",
                                       "\"" + run.toUtf8() + "\" %U");
                    },
                    "web.desktop", "opt/my browser/run"},
        BrowserCase{"hidden entry skipped, env prefix passed over",
                    [](XdgRegistryTest& t) {
                        t.file(".config/mimeapps.list",
                               "[Default Applications]\ntext/html=web.desktop;other.desktop\n");
                        t.desktopEntry(".local/share/applications/web.desktop", "webby %u",
                                       "Hidden=true\n");
                        t.desktopEntry(".local/share/applications/other.desktop",
                                       "env MOZ_X=1 other %u");
                    },
                    "other.desktop", "bin/other"},
        BrowserCase{"entry in a vendor folder",
                    [](XdgRegistryTest& t) {
                        t.file(".config/mimeapps.list",
                               "[Default Applications]\ntext/html=vendor-web.desktop\n");
                        t.desktopEntry("usr/share/applications/vendor/web.desktop", "webby %u");
                    },
                    "vendor-web.desktop", "bin/webby"},
        BrowserCase{"added association not removed by the user",
                    [](XdgRegistryTest& t) {
                        // The user's removal takes other.desktop out of the system's added list,
                        // so web.desktop is next.
                        t.file(".config/mimeapps.list",
                               "[Removed Associations]\ntext/html=other.desktop\n");
                        t.file("usr/share/applications/mimeapps.list",
                               "[Added Associations]\ntext/html=other.desktop;web.desktop\n");
                        t.desktopEntry("usr/share/applications/web.desktop", "webby %u");
                        t.desktopEntry("usr/share/applications/other.desktop", "other %u");
                    },
                    "web.desktop", "bin/webby"},
        BrowserCase{
            "only the desktop-file cache: http handlers before html editors",
            [](XdgRegistryTest& t) {
                t.file(
                    "usr/share/applications/mimeinfo.cache",
                    "[MIME Cache]\ntext/html=other.desktop;\nx-scheme-handler/http=web.desktop;\n");
                t.desktopEntry("usr/share/applications/web.desktop", "webby %u");
                t.desktopEntry("usr/share/applications/other.desktop", "other %F");
            },
            "web.desktop", "bin/webby"}),
    [](const ::testing::TestParamInfo<BrowserCase>& info) {
        // Googletest names allow only letters, digits and underscores, so the name keeps just
        // letters and digits, for example "userslistbeforethesystems".
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(ExecProgramTest, TakesTheProgramOfAnExecLine) {
    // Quotes hold spaces, and escapes work inside quotes. Outside quotes, \s becomes a space that
    // still ends the word. An env prefix, plain or by path, is skipped together with its
    // assignments.
    const struct {
        const char* exec;
        const char* program;
    } cases[] = {
        {"webby %u", "webby"},
        {"  /usr/bin/webby   --new %U", "/usr/bin/webby"},
        {"\"/opt/my browser/run\" %u", "/opt/my browser/run"},
        {"\"/opt/say \\\\\"hi\\\\\"/run\" %u", "/opt/say \"hi\"/run"},
        {"\"/opt/my\\sbrowser/run\" %u", "/opt/my browser/run"},
        {"/opt/my\\sbrowser/run %u", "/opt/my"},
        {"env A=1 B=2 webby %u", "webby"},
        {"/usr/bin/env MOZ=1 /usr/bin/webby", "/usr/bin/webby"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExecProgram(c.exec), c.program) << c.exec;
}

// %u, %U and %f become the page. Other listed codes are dropped and %% gives one percent sign. A
// code inside quotes stays as text, and with no code outside, the page is appended as its own last
// argument.
TEST(ExecArgumentsTest, TheCommandAnExecLineStartsForAPage) {
    const QString page = "/opt/pictavo/Viewer.htm";
    const struct {
        const char* what;
        const char* exec;  // as written in the desktop file
        QStringList command;
    } cases[] = {
        {"plain", "webby %u", {"webby", page}},
        {"quoted path", "\"/opt/my browser/run\" %u", {"/opt/my browser/run", page}},
        {"options and %U", "webby --new-window %U", {"webby", "--new-window", page}},
        {"%f", "webby %f", {"webby", page}},
        {"env prefix",
         "env MOZ_ENABLE_WAYLAND=1 firefox %u",
         {"env", "MOZ_ENABLE_WAYLAND=1", "firefox", page}},
        {"sandbox run with its markers",
         "/usr/bin/flatpak run --branch=stable --arch=x86_64 --command=firefox "
         "--file-forwarding org.mozilla.firefox @@u %u @@",
         {"/usr/bin/flatpak", "run", "--branch=stable", "--arch=x86_64", "--command=firefox",
          "--file-forwarding", "org.mozilla.firefox", "@@u", page, "@@"}},
        {"shell script",
         "sh -c \"exec webby \\\\\"\\\\$1\\\\\"\" sh %u",
         {"sh", "-c", "exec webby \"$1\"", "sh", page}},
        {"a code inside quotes stays as written",
         "sh -c \"webby %u\"",
         {"sh", "-c", "webby %u", page}},
        {"icon, name, location and deprecated codes dropped",
         "webby %i %c %k %d %D %n %N %v %m %u",
         {"webby", page}},
        {"percent sign", "webby --title=100%% %u", {"webby", "--title=100%", page}},
        {"a code inside a word", "webby --url=%u", {"webby", "--url=" + page}},
        {"no code: the page comes last", "webby", {"webby", page}},
        {"empty quoted argument kept", "webby \"\" %u", {"webby", "", page}},
        {"escaped space", "/opt/my\\sbrowser/run %u", {"/opt/my", "browser/run", page}},
    };
    for (const auto& c : cases) EXPECT_EQ(ExecArguments(c.exec, page), c.command) << c.what;
}

// Where an entry must start its browser itself, the command hands the page
// over as data: its own argument, and for a script given with -c, only a
// positional argument after the script.
TEST(EntryCommandTest, ThePageIsAlwaysAnArgumentOfItsOwn) {
    // The page holds a space and semicolons, so if it were ever joined into script text the
    // command would visibly change.
    const QString page = "/opt/Pictavo Program;touch ran;/Viewer.htm";
    const struct {
        const char* what;
        const char* exec;     // as written in the desktop file
        QStringList command;  // empty: refused
    } cases[] = {
        {"sandbox run, the markers kept for the sandbox to pass the page in",
         "/usr/bin/flatpak run --branch=stable --command=firefox --file-forwarding "
         "org.mozilla.firefox @@u %u @@",
         {"/usr/bin/flatpak", "run", "--branch=stable", "--command=firefox", "--file-forwarding",
          "org.mozilla.firefox", "@@u", page, "@@"}},
        {"shell script with the page as $1",
         "sh -c \"exec webby \\\"\\$1\\\"\" sh %u",
         {"sh", "-c", "exec webby \"$1\"", "sh", page}},
        {"shell script without a code: the page comes last, as $0",
         "env A=1 sh -c \"exec webby \\\"\\$0\\\"\"",
         {"env", "A=1", "sh", "-c", "exec webby \"$0\"", page}},
        {"a code inside the script's quotes", "sh -c \"webby %u\"", {}},
        {"a code inside any quotes", "webby \"--url=%U\"", {}},
        {"the page as the script", "sh -c %u", {}},
        {"the page inside the script", "sh -c exec%u", {}},
        {"the page before the script", "sh %u -c \"exec webby\"", {}},
        {"no script", "sh -c", {}},
        {"an escaped percent sign inside quotes is no code",
         "webby \"--title=100%%u\" %u",
         {"webby", "--title=100%%u", page}},
        {"nothing to start", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EntryCommand(c.exec, page), c.command);
    }
}

// What "Help" keeps: the entry's own program where it takes the page as its
// last argument, else xdg-open, which starts the same default entry whole;
// without xdg-open, the entry's file, whose Exec line Help then starts with
// the page in place of its code.
TEST_F(XdgRegistryTest, AWrappedBrowserIsStartedThroughXdgOpenOrItsOwnEntry) {
    // webby, flatpak and sh only need to exist on PATH for the entries to be judged. xdg-open is
    // added or removed per case.
    const QString webby = program("bin/webby");
    const QString flatpak = program("bin/flatpak");
    const QString sh = program("bin/sh");
    const QString entry = home.file(".local/share/applications/web.desktop");
    const QString xdgOpen = home.file("bin/xdg-open");
    const QString programFolder = home.file("Pictavo");
    const QString page = test::writeFile(programFolder + "/Viewer.htm", "<html></html>");
    file(".config/mimeapps.list", "[Default Applications]\ntext/html=web.desktop\n");
    const struct {
        const char* what;
        QByteArray exec;
        bool xdgOpenInstalled;
        QString kept;  // empty: no browser found
        QString started;
        QStringList arguments;
    } cases[] = {
        {"plain", "webby %u", true, webby, webby, {page}},
        {"options", "webby --new-window %U", true, webby, webby, {page}},
        {"env prefix", "env MOZ_ENABLE_WAYLAND=1 webby %u", true, webby, webby, {page}},
        {"sandbox run",
         "flatpak run --command=firefox --file-forwarding org.mozilla.firefox @@u %u @@",
         true,
         xdgOpen,
         xdgOpen,
         {page}},
        {"shell script",
         "sh -c \"exec webby \\\\\"\\\\$1\\\\\"\" sh %u",
         true,
         xdgOpen,
         xdgOpen,
         {page}},
        {"a code inside a word", "webby --url=%u", true, xdgOpen, xdgOpen, {page}},
        {"plain, no xdg-open", "webby %u", false, webby, webby, {page}},
        {"sandbox run, no xdg-open",
         "flatpak run --command=firefox --file-forwarding org.mozilla.firefox @@u %u @@",
         false,
         entry,
         "flatpak",
         {"run", "--command=firefox", "--file-forwarding", "org.mozilla.firefox", "@@u", page,
          "@@"}},
        {"shell script, no xdg-open",
         "sh -c \"exec webby \\\\\"\\\\$1\\\\\"\" sh %u",
         false,
         entry,
         "sh",
         {"-c", "exec webby \"$1\"", "sh", page}},
        {"a code inside a word, no xdg-open",
         "webby --url=%u",
         false,
         entry,
         "webby",
         {"--url=" + page}},
        {"the page spliced into a script, no xdg-open",
         "sh -c \"webby %u\"",
         false,
         "",
         "",
         {page}},
        {"sandbox not installed",
         "flatpak-missing run org.mozilla.firefox @@u %u @@",
         true,
         "",
         "",
         {page}},
    };
    // Each case removes xdg-open, rewrites the entry, and clears the stored Help setting, prompts
    // and start calls, so no case leans on the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(xdgOpen);
        if (c.xdgOpenInstalled) program("bin/xdg-open");
        desktopEntry(".local/share/applications/web.desktop", c.exec);
        fakes.settings.write("Pictavo", "Content", "Help", QString());
        fakes.prompts.messages.clear();
        fakes.starter.calls.clear();

        // FindBrowser decides what is kept in BrowserPath and the Help setting, and ShowHelp
        // starts it once. A wrapped entry started through its own file runs the bare program named
        // in Exec with the page put in place of its code.
        FindBrowser();
        ShowHelp(programFolder);

        EXPECT_EQ(BrowserPath, c.kept);
        EXPECT_EQ(fakes.settings.read("Pictavo", "Content", "Help"), c.kept);
        ASSERT_EQ(fakes.starter.calls.size(), 1u);
        EXPECT_EQ(fakes.starter.calls[0].program, c.started);
        EXPECT_EQ(fakes.starter.calls[0].arguments, c.arguments);
        // With no browser kept, Help still makes one start call with an empty program and shows
        // the one message.
        EXPECT_EQ(fakes.prompts.texts(),
                  c.kept.isEmpty() ? QStringList{"Unable to locate your browser"} : QStringList{});
    }
    // Only their presence on PATH matters.
    Q_UNUSED(flatpak);
    Q_UNUSED(sh);
}

TEST_F(XdgRegistryTest, StandardFoldersFromTheirFreedesktopCounterparts) {
    // $HOME in user-dirs.dirs is expanded to the temporary home.
    file(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(GetRegValue(kShellFolders, "Start Menu", 3), home.file(".local/share/applications"));
    EXPECT_EQ(GetRegValue(kShellFolders, "My Pictures", 3), home.file("Bilder"));
    EXPECT_EQ(GetRegValue(kShellFolders, "Start Menu", 2), "")
        << "the machine has no user's Start Menu";
    EXPECT_EQ(GetFolderLocation("appdata"), home.file(".config"));
    EXPECT_EQ(GetFolderLocation("programfiles"), "/usr/lib");
    EXPECT_EQ(GetFolderLocation("commonfiles"), "/usr/share");
    EXPECT_EQ(programEnds, 0);
    RegKey key = 0;
    // A parent of a known key can be opened, and an unknown key can't. Only the opened key is
    // closed.
    EXPECT_EQ(registry.openKey(3, "Software\\Microsoft", reg::kAllAccess, &key), reg::kSuccess)
        << "parents of known keys exist";
    registry.closeKey(key);
    EXPECT_NE(registry.openKey(3, "Software\\Elsewhere", reg::kAllAccess, &key), reg::kSuccess);
}

TEST_F(XdgRegistryTest, KeepsTheFontValueAndRefusesOtherWrites) {
    // A return of 0 means the value was written. The font value written under root 2 reads back
    // unchanged.
    EXPECT_EQ(SetRegValue(kFonts, "WingDing (True Type)", "WingDing.TTF", 2, reg::kSz), 0);
    EXPECT_EQ(GetRegValue(kFonts, "WingDing (True Type)", 2), "WingDing.TTF");
    // The refused write leaves the standard folder as it was.
    EXPECT_NE(SetRegValue(kShellFolders, "Start Menu", "/elsewhere", 3, reg::kSz), 0);
    EXPECT_EQ(GetRegValue(kShellFolders, "Start Menu", 3), home.file(".local/share/applications"));
    EXPECT_NE(SetRegValue("Software\\Missing", "v", "x", 2, reg::kSz), 0);
}

}  // namespace
}  // namespace pictavo
