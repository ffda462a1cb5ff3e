/*
 * Implements the test ports. The prompts record every request and answer from queues, falling back
 * to defaults. The clock moves only inside waits. Settings live in a hash with case-insensitive
 * keys. TempHome swaps the home and XDG variables and restores them. FakePorts installs the fakes
 * over whatever ports were installed and reinstates those ports when it is destroyed.
 */
#include "support/fakes.h"

#include <QFile>
#include <QFileInfo>

namespace pictavo::test {

namespace {
// The next scripted answer; none (a cancel) when the script has run out.
std::optional<QString> takeFront(std::deque<std::optional<QString>>& script) {
    // Each call consumes one entry, whether it holds text or is empty. An empty entry reads as a
    // cancel.
    if (script.empty()) return std::nullopt;
    const bool answered = script.front().has_value();
    const QString text = script.front().value_or(QString());
    script.pop_front();
    if (!answered) return std::nullopt;
    return text;
}
}  // namespace

Answer FakePrompts::message(const MessageRequest& request) {
    messages.push_back(request);
    if (onMessage) onMessage(request);
    // Scripted answers win over the defaults. Without one, Yes/No and Yes/No/Cancel get Yes,
    // Retry/Cancel gets Cancel, and everything else gets OK.
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (request.buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return Answer::Yes;
        case Buttons::RetryCancel: return Answer::Cancel;
        default: return Answer::Ok;
    }
}

std::optional<QString> FakePrompts::inputBox(const InputRequest& request) {
    inputs.push_back(request);
    return takeFront(inputAnswers);
}

std::optional<QString> FakePrompts::openFile(const FileOpenRequest& request) {
    fileDialogs.push_back(request);
    return takeFront(fileAnswers);
}

QStringList FakePrompts::texts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}

void FakeTiming::processPendingEvents() {
    ++pendingEventRuns;
    if (onPendingEvents) onPendingEvents();
}

// The hook runs once per wait, with the wait's index counted from 0. The deadline is read again
// after the hook, since the hook may move it or the clock. Example: now 36000.25 and deadline
// 36001 give one hook call, then now = 36001. A deadline already passed still gets its hook call,
// after the loop.
void FakeTiming::waitUntil(const std::function<double()>& deadline) {
    const int index = waits++;
    bool hookRan = false;
    while (now < deadline()) {
        if (!hookRan) {
            hookRan = true;
            if (duringWait) duringWait(index);
            continue;
        }
        now = deadline();
    }
    if (!hookRan && duringWait) duringWait(index);
}

static QString settingKey(const QString& app, const QString& section, const QString& key) {
    // The separator keeps app "a" with section "bc" apart from "ab" with "c". Lowercasing makes
    // reads match writes whatever the case.
    return (app + '\x1f' + section + '\x1f' + key).toLower();
}

QString MemorySettingsStore::read(const QString& app, const QString& section,
                                  const QString& key) {
    // An unknown key gives a null string.
    return values_.value(settingKey(app, section, key));
}

bool MemorySettingsStore::write(const QString& app, const QString& section, const QString& key,
                                const QString& value) {
    values_[settingKey(app, section, key)] = value;
    // Every write succeeds.
    return true;
}

static const char* kHomeVars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                  "XDG_PICTURES_DIR"};

TempHome::TempHome() {
    // Captured before anything changes. An unset variable reads as a null byte array, which the
    // destructor takes as a sign to unset it again.
    for (const char* var : kHomeVars) saved_[var] = qgetenv(var);
    qputenv("HOME", dir_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", dir_.filePath(".config").toUtf8());
    qputenv("XDG_DATA_HOME", dir_.filePath(".local/share").toUtf8());
    qputenv("XDG_CACHE_HOME", dir_.filePath(".cache").toUtf8());
    // Keeps any pictures folder from the real environment out of the test.
    qunsetenv("XDG_PICTURES_DIR");
    // Only .config and .local/share are created. The cache folder is named but not made.
    QDir(dir_.path()).mkpath(".config");
    QDir(dir_.path()).mkpath(".local/share");
}

TempHome::~TempHome() {
    for (auto it = saved_.begin(); it != saved_.end(); ++it) {
        if (it.value().isNull())
            qunsetenv(it.key().toUtf8().constData());
        else
            qputenv(it.key().toUtf8().constData(), it.value());
    }
}

FakePorts::FakePorts() {
    // Keeps the ports installed before, if any, so the destructor can put them back. With none, it
    // removes its own.
    if (portsInstalled()) previous_ = ports();
    installPorts(fakes());
}

FakePorts::~FakePorts() {
    if (previous_)
        installPorts(*previous_);
    else
        removePorts();
}

Ports FakePorts::fakes() {
    return {.settings = &settings,
            .prompts = &prompts,
            .timing = &timing,
            .starter = &starter,
            .drives = &drives,
            .registry = &registry,
            .printer = &printer};
}

void FakePorts::usePrinter(Printer& other) {
    // Replaces only the printer. Every other port stays as it is installed now.
    Ports p = ports();
    p.printer = &other;
    installPorts(p);
}

PrintOutcome FakePrinter::printPage(PageOrientation orientation, const QString&,
                                    const PagePainter&) {
    requests.push_back(orientation);
    return answer;
}

void FakePorts::useRegistry(Registry& other) {
    Ports p = ports();
    p.registry = &other;
    installPorts(p);
}

// Parent folders are made first. An open failure is silent and the path is returned anyway, so the
// result can stand directly in a case table.
QString writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

}  // namespace pictavo::test
