#include "core/display/text_reading.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <cstring>

#include "support/fakes.h"
#include "support/qt_print.h"

using namespace pictavo;
using namespace pictavo::test;

namespace {

class TextReadingTest : public ::testing::Test {
protected:
    QString file(const QByteArray& bytes) { return writeFile(home.file("t.txt"), bytes); }
    TempHome home;
};

// Reads `bytes` as a file of their length, with the given line ends.
TextReading readBytes(QByteArray bytes, TextLineEnds lineEnds) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readText(buffer, bytes.size(), lineEnds);
}

// `count` numbered lines, each ended by `end`, padded with a last line of
// x's to `size` bytes.
QByteArray numberedLines(int count, const QByteArray& end, int size) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes += QByteArray::number(i) + end;
    return bytes + QByteArray(size - bytes.size(), 'x');
}

TEST_F(TextReadingTest, LineEndsAtCarriageReturnOnly) {
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"", ""},
        {"one", "one\r\n"},
        {"a\rb\r\nc\r\n", "a\r\nb\r\nc\r\n"},
        {"a\nb\r", "a\nb\r\n"},  // a lone line feed stays in the line
        {"a\r\r\nb", "a\r\n\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        TextReading r = readTextFile(file(c.bytes));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.text, c.text) << c.bytes.toStdString();
        EXPECT_EQ(r.label, "Complete file displayed");
    }
}

TEST_F(TextReadingTest, LargeFilesShowTheirFirst25Lines) {
    QByteArray lines;
    for (int i = 0; i < 40; ++i) lines += QByteArray::number(i) + "\r\n";
    QByteArray small = lines + QByteArray(63999 - lines.size(), 'x');
    TextReading whole = readTextFile(file(small));
    EXPECT_EQ(whole.label, "Complete file displayed");
    EXPECT_EQ(whole.text.count("\r\n"), 41);

    TextReading first = readTextFile(file(small + "y"));  // 64000 bytes
    EXPECT_EQ(first.label, "First 25 lines displayed");
    EXPECT_EQ(first.text.count("\r\n"), 25);
    EXPECT_TRUE(first.text.startsWith("0\r\n1\r\n"));
    EXPECT_TRUE(first.text.endsWith("24\r\n"));

    // Fewer than 25 lines in a large file: all of them, with the large-file label.
    TextReading few = readTextFile(file("a\rb\r" + QByteArray(70000, 'z')));
    EXPECT_EQ(few.label, "First 25 lines displayed");
    EXPECT_EQ(few.text.count("\r\n"), 3);
}

TEST(TextReading, LargeFileStopsAfterItsTwentyFifthLineEnd) {
    QByteArray first25Lf;
    for (int i = 0; i < 25; ++i) first25Lf += QByteArray::number(i) + "\n";
    const struct {
        QByteArray end;
        TextLineEnds lineEnds;
        QByteArray text;  // what is shown of the first lines; empty: all of the file
    } cases[] = {
        {"\r", TextLineEnds::CrOrCrLf, ""},
        {"\r\n", TextLineEnds::CrOrCrLf, ""},
        {"\r", TextLineEnds::CrCrLfOrLf, ""},
        {"\r\n", TextLineEnds::CrCrLfOrLf, ""},
        // The line feeds stay in the text, which ends as every shown text does.
        {"\n", TextLineEnds::CrCrLfOrLf, first25Lf + "\r\n"},
    };
    QByteArray first25Cr;
    for (int i = 0; i < 25; ++i) first25Cr += QByteArray::number(i) + "\r\n";
    for (const auto& c : cases) {
        const QByteArray bytes = numberedLines(40, c.end, 70000);
        const TextReading r = readBytes(bytes, c.lineEnds);
        const QByteArray expected = c.text.isEmpty() ? first25Cr : c.text;
        EXPECT_EQ(r.text, QString::fromLatin1(expected)) << c.end.toHex().toStdString();
        EXPECT_EQ(r.label, "First 25 lines displayed");
    }
    // Where a line feed alone is text, it does not end a line.
    const TextReading lf = readBytes(numberedLines(40, "\n", 70000), TextLineEnds::CrOrCrLf);
    EXPECT_EQ(lf.text.count('\n'), 41);

    // A small file is shown whole, whatever its line ends.
    const QByteArray small = numberedLines(40, "\n", 63999);
    EXPECT_EQ(readBytes(small, TextLineEnds::CrCrLfOrLf).text, QString::fromLatin1(small + "\r\n"));
}

TEST(TextReading, ReadingStopsAtItsByteLimit) {
    const QByteArray noLineEnd(3 * kTextReadLimit, 'x');
    const TextReading r = readBytes(noLineEnd, TextLineEnds::CrCrLfOrLf);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.label, "First 25 lines displayed");
    EXPECT_EQ(r.text.size(), kTextReadLimit + 2);
    EXPECT_TRUE(r.text.endsWith("x\r\n"));

    // A character cut in two by the limit is left out, and the text still
    // reads as UTF-8 (not as Windows-1252).
    const QByteArray euro = "\xe2\x82\xac";
    const QByteArray cut = "\xc3\xa9" + QByteArray(kTextReadLimit - 4, 'x') + euro + "yyyy";
    const QString shown = readBytes(cut, TextLineEnds::CrCrLfOrLf).text;
    EXPECT_EQ(shown.size(), 1 + kTextReadLimit - 4 + 2);
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8("\xc3\xa9x")));
    EXPECT_TRUE(shown.endsWith("x\r\n"));
}

// Hands out its bytes, then fails as a damaged disk or a lost network share does.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(QByteArray before) : before_(std::move(before)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char* data, qint64 max) override {
        if (given_ >= before_.size()) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = std::min<qint64>(max, before_.size() - given_);
        std::memcpy(data, before_.constData() + given_, n);
        given_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray before_;
    qint64 given_ = 0;
};

TEST(TextReading, ReadFailureIsAFailureNotAShortText) {
    for (qint64 size : {qint64(1000), qint64(100000)}) {
        FailingDevice device("first line\rsecond");
        const TextReading r = readText(device, size, TextLineEnds::CrCrLfOrLf);
        EXPECT_FALSE(r.ok) << size;
        EXPECT_EQ(r.errorText, "Input/output error");
    }
}

TEST_F(TextReadingTest, TextThatIsNotUtf8IsReadAsWindows1252) {
    EXPECT_EQ(readTextFile(file("caf\xc3\xa9")).text, QString::fromUtf8("caf\xc3\xa9\r\n"));
    EXPECT_EQ(readTextFile(file("caf\xe9 \x80")).text,
              QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac\r\n"));
}

TEST_F(TextReadingTest, MissingFileIsNotOpened) {
    TextReading r = readTextFile(home.file("nope.txt"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.errorText.isEmpty());
}

}  // namespace
