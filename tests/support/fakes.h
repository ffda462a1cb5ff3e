#pragma once
// Scripted fakes of the ports. Each answers every call, from a script of
// answers or a default, and records what it was asked.

#include <QDir>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "support/process_values.h"
#include "system/drive_table.h"
#include "system/ports.h"
#include "system/printer.h"
#include "system/program_starter.h"
#include "system/registry_memory.h"
#include "system/settings_store.h"
#include "system/timing.h"
#include "system/user_prompts.h"

namespace pictavo::test {

class FakePrompts : public UserPrompts {
public:
    std::vector<MessageRequest> messages;
    std::vector<InputRequest> inputs;
    std::vector<FileOpenRequest> fileDialogs;
    std::deque<Answer> answers;                       // next answers to messages
    std::deque<std::optional<QString>> inputAnswers;  // next answers to input boxes
    std::deque<std::optional<QString>> fileAnswers;   // next answers to file dialogs
    // Called with each message before it is answered (e.g. to act "inside" it).
    std::function<void(const MessageRequest&)> onMessage;

    Answer message(const MessageRequest& request) override;
    std::optional<QString> inputBox(const InputRequest& request) override;
    std::optional<QString> openFile(const FileOpenRequest& request) override;

    QStringList texts() const;  // the texts of all messages, in order
};

// A clock that only moves when a wait moves it. Each wait first runs the
// hook (standing for the user's actions during the wait), then jumps the
// clock to the deadline.
class FakeTiming : public Timing {
public:
    double now = 36000.25;  // 10:00:00.25
    int waits = 0;
    int pendingEventRuns = 0;
    std::function<void(int waitIndex)> duringWait;
    std::function<void()> onPendingEvents;

    double secondsSinceMidnight() override { return now; }
    void processPendingEvents() override;
    void waitUntil(const std::function<double()>& deadline) override;
};

class FakeStarter : public ProgramStarter {
public:
    struct Call {
        QString program;
        QStringList arguments;
    };
    std::vector<Call> calls;
    bool result = true;
    bool start(const QString& program, const QStringList& arguments) override {
        calls.push_back({program, arguments});
        return result;
    }
};

class MemorySettingsStore : public SettingsStore {
public:
    QString read(const QString& app, const QString& section, const QString& key) override;
    bool write(const QString& app, const QString& section, const QString& key,
               const QString& value) override;

private:
    QHash<QString, QString> values_;
};

class FakeDriveTable : public DriveTable {
public:
    QList<Drive> list;
    QStringList unavailable;  // roots whose medium is missing
    QHash<QString, DriveType> types;  // by root; others are fixed drives
    QStringList typeQueries;          // the texts asked about, in order
    int availabilityChecks = 0;
    QList<Drive> drives() override { return list; }
    bool isAvailable(const QString& root) override {
        ++availabilityChecks;
        return !unavailable.contains(root);
    }
    DriveType driveType(const QString& root) override {
        typeQueries << root;
        return types.value(root, DriveType::Fixed);
    }
};

// A temporary HOME with XDG folders inside it, set in the environment for the
// test's lifetime, so no test touches the real user's files.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
    QHash<QString, QByteArray> saved_;
};

// A printer that draws nothing: it records each request and answers as told.
class FakePrinter : public Printer {
public:
    std::vector<PageOrientation> requests;
    PrintOutcome answer{.printed = true, .error = {}};

    PrintOutcome printPage(PageOrientation orientation, const QString& documentName,
                           const PagePainter& paint) override;
};

// Installs the fakes as every one of the program's ports for one test. At its
// end the ports installed before and every process-wide value come back.
class FakePorts {
    SavedProcessValues saved_;
    std::optional<Ports> previous_;

public:
    FakePrompts prompts;
    FakeTiming timing;
    FakeStarter starter;
    MemorySettingsStore settings;
    FakeDriveTable drives;
    MemoryRegistry registry;
    FakePrinter printer;

    FakePorts();
    ~FakePorts();
    FakePorts(const FakePorts&) = delete;
    FakePorts& operator=(const FakePorts&) = delete;
    // Installs another registry in place of the memory one.
    void useRegistry(Registry& other);
    // Installs another printer in place of the fake one.
    void usePrinter(Printer& other);

private:
    Ports fakes();
};

// Writes a file with the given bytes, creating folders; returns its path.
QString writeFile(const QString& path, const QByteArray& bytes);

}  // namespace pictavo::test
