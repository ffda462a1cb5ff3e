// One print through a real CUPS queue: a private cupsd, started by the test
// with its own configuration in a temporary folder, whose default queue
// writes PDF files through the cups-pdf back end. The shown picture is
// printed from the panel by the real printer adapter, and the page that
// comes out is measured.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "core/forms/twips.h"
#include "mainwindow/form1.h"
#include "panel/print_panel.h"
#include "support/fakes.h"
#include "support/pdf_page.h"
#include "support/qt_app.h"
#include "support/qt_print.h"
#include "system/ports.h"
#include "system/ui/default_printer.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

const QString kQueue = QStringLiteral("PictavoPDF");
const QString kCupsPdfConfig = QStringLiteral("/etc/cups/cups-pdf.conf");
const QString kCupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// A cupsd of our own. The cups-pdf back end reads its settings from a fixed
// place, so the daemon runs in a private mount namespace in which our
// settings (the output folder) lie over that file; nothing outside the
// temporary folder changes.
class PrivateCups {
public:
    ~PrivateCups() { stop(); }

    QString socket() const { return dir_.filePath("cups.sock"); }
    QString outFolder() const { return dir_.filePath("out"); }
    QString log() const { return dir_.filePath("log/error_log"); }

    // Empty when the daemon runs with its queue; otherwise why not.
    QString start() {
        if (!dir_.isValid()) return "no temporary folder";
        // The filters run as the user lp and must reach the spool files.
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther);
        QDir root(dir_.path());
        for (const char* sub : {"root/ppd", "spool", "tmp", "cache", "state", "log", "out", "pdf"})
            root.mkpath(sub);
        ::chmod(QFile::encodeName(dir_.filePath("tmp")).constData(), 01777);

        const QString d = dir_.path();
        QFile ppdSource(kCupsPdfPpd);
        if (!ppdSource.open(QIODevice::ReadOnly)) return "cannot read " + kCupsPdfPpd;
        // A4 with margins, so that the printable area does not start at the page's corner.
        QString ppd = QString::fromUtf8(ppdSource.readAll());
        ppd.replace("*ImageableArea A4/A4: \"0 0 595 842\"",
                    "*ImageableArea A4/A4: \"18 36 577 806\"");
        const bool written =
            writeText(d + "/root/ppd/" + kQueue + ".ppd", ppd) &&
            writeText(d + "/root/cupsd.conf",
                      "Listen " + socket() +
                          "\nLogLevel debug\nBrowsing No\nWebInterface No\n"
                          "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                          "</Location>\n") &&
            writeText(d + "/root/cups-files.conf",
                      "ServerRoot " + d + "/root\nRequestRoot " + d + "/spool\nTempDir " + d +
                          "/tmp\nCacheDir " + d + "/cache\nStateDir " + d + "/state\nErrorLog " +
                          d + "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
                          "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                          "User lp\nGroup lp\nSystemGroup root\nFileDevice No\n") &&
            writeText(d + "/root/printers.conf", "<DefaultPrinter " + kQueue +
                                                     ">\nDeviceURI cups-pdf:/\nState Idle\n"
                                                     "Accepting Yes\n</DefaultPrinter>\n") &&
            writeText(d + "/cups-pdf.conf", "Out " + outFolder() + "\nAnonDirName " + outFolder() +
                                                "\nSpool " + d + "/pdf\nLog " + d +
                                                "/log\nGrp root\n");
        if (!written) return "cannot write the configuration";

        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        daemon_.start("unshare",
                      {"-m", "--", "sh", "-c",
                       "mount --bind \"$1\" \"$2\" && exec /usr/sbin/cupsd -f -c \"$3\" -s \"$4\"",
                       "sh", d + "/cups-pdf.conf", kCupsPdfConfig, d + "/root/cupsd.conf",
                       d + "/root/cups-files.conf"});
        if (!daemon_.waitForStarted(10000)) return "unshare did not start";
        pid_ = daemon_.processId();

        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            if (daemon_.state() == QProcess::NotRunning)
                return "cupsd ended: " + QString::fromUtf8(daemon_.readAll());
            QProcess status;
            status.start("lpstat", {"-h", socket(), "-d"});
            status.waitForFinished(5000);
            if (status.readAllStandardOutput().contains(kQueue.toUtf8())) return QString();
            QThread::msleep(200);
        }
        return "cupsd did not answer on " + socket();
    }

    // Stops the daemon by its process id.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        if (!daemon_.waitForFinished(10000)) {
            ::kill(pid_, SIGKILL);
            daemon_.waitForFinished(5000);
        }
        pid_ = 0;
    }

    // The first PDF the queue wrote, once it is complete; empty after the timeout.
    QString waitForPdf(int timeoutMs) const {
        QElapsedTimer clock;
        clock.start();
        qint64 lastSize = -1;
        while (clock.elapsed() < timeoutMs) {
            const QFileInfoList pdfs = QDir(outFolder()).entryInfoList({"*.pdf"}, QDir::Files);
            if (!pdfs.isEmpty()) {
                // cups-pdf writes the file in place: wait until its size holds.
                const qint64 size = pdfs.first().size();
                if (size > 0 && size == lastSize) return pdfs.first().filePath();
                lastSize = size;
            }
            QThread::msleep(500);
        }
        return QString();
    }

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    qint64 pid_ = 0;
};

TEST(CupsPrintTest, ThePanelPrintsThroughARealQueue) {
    for (const QString& needed :
         {QStringLiteral("/usr/sbin/cupsd"), kCupsPdfBackend, kCupsPdfConfig, kCupsPdfPpd})
        ASSERT_TRUE(QFileInfo::exists(needed))
            << needed.toStdString() << " is missing: scripts/install-deps.sh installs cups and "
            << "printer-driver-cups-pdf";
    if (::geteuid() != 0) GTEST_SKIP() << "the cups-pdf back end and the private mount need root";
    // A chroot whose root is no mount point has no private mount namespace.
    QProcess privateMounts;
    privateMounts.start("unshare", {"-m", "--", "true"});
    if (!privateMounts.waitForFinished(10000) || privateMounts.exitCode() != 0)
        GTEST_SKIP() << "no private mount namespace here: "
                     << privateMounts.readAllStandardError().trimmed().toStdString();

    ensureWidgetApp();
    setLogicalDpiOverride(96);
    TempHome home;
    FakePorts fakes;
    PrivateCups cups;
    const QString why = cups.start();
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    qputenv("CUPS_SERVER", QFile::encodeName(cups.socket()));

    DefaultPrinter printer;
    fakes.usePrinter(printer);
    QDir().mkpath(home.file("Pictures"));
    QImage picture(188, 140, QImage::Format_RGB32);  // 2.0 x 1.5 inches in its box
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(home.file("Pictures/blue.png"), "PNG"));
    {
        Form1 form;
        form.Combo1->setText("*.*");
        form.Dir1->setPath(home.file("Pictures"));
        form.Option2->setValue(true);
        form.File1->userClick(0);
        form.Command2->click();
        PrintPanel& panel = form.panel();
        ASSERT_TRUE(panel.Option3[0]->value());  // landscape
        ASSERT_TRUE(panel.Option4->value());     // 4 x 6: 250 %
        panel.Command3[0]->click();
        EXPECT_TRUE(fakes.prompts.messages.empty())
            << fakes.prompts.texts().join(" / ").toStdString();
    }
    // Where the adapter's printer puts the printable area of a landscape page.
    QPrinter probe(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    probe.setPageOrientation(QPageLayout::Landscape);
    const QRectF printable = probe.pageLayout().paintRect(QPageLayout::Inch);

    const QString pdf = cups.waitForPdf(120000);
    cups.stop();
    qunsetenv("CUPS_SERVER");
    setLogicalDpiOverride(0);
    ASSERT_FALSE(pdf.isEmpty()) << "no page came out; see " << cups.log().toStdString();

    RenderedPage page = renderPdfPage(pdf);
    ASSERT_FALSE(page.isNull());
    // The sheet comes out upright with the landscape page turned a quarter to
    // the left on it, as a printer prints landscape; turn it back.
    if (!page.landscape()) page.image = page.image.transformed(QTransform().rotate(90));
    EXPECT_TRUE(page.landscape());
    const QRectF ink = page.inkInches();
    EXPECT_GT(printable.left() + printable.top(), 0.2);  // the queue's page has margins
    EXPECT_NEAR(ink.left(), printable.left(), 0.05);
    EXPECT_NEAR(ink.top(), printable.top(), 0.05);
    EXPECT_NEAR(ink.width(), 188 / 96.0 * 2.5, 0.05);
    EXPECT_NEAR(ink.height(), 140 / 96.0 * 2.5, 0.05);
    EXPECT_TRUE(similarColor(page.colorAt(ink.center()), Qt::blue));
}

}  // namespace
