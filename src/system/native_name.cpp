#include "system/native_name.h"

namespace pictavo {

namespace {

constexpr char16_t kFirstEscape = 0xDC80;  // stands for the byte 0x80
constexpr char16_t kLastEscape = 0xDCFF;   // stands for the byte 0xFF

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there
// starts none: overlong forms, encoded surrogates and code points past
// U+10FFFF are not valid.
qsizetype validSequenceAt(QByteArrayView bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    qsizetype length;
    unsigned char low = 0x80;  // the range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (!isContinuation(byte(i))) return 0;
    return length;
}

bool isEscape(QChar c) { return c.unicode() >= kFirstEscape && c.unicode() <= kLastEscape; }

}  // namespace

QString nameFromBytes(QByteArrayView bytes) {
    QString name;
    name.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype run = at;  // the longest valid run from here
        while (run < bytes.size()) {
            const qsizetype length = validSequenceAt(bytes, run);
            if (length == 0) break;
            run += length;
        }
        name += QString::fromUtf8(bytes.sliced(at, run - at));
        if (run < bytes.size()) {
            name += QChar(char16_t(kFirstEscape + static_cast<unsigned char>(bytes[run]) - 0x80));
            ++run;
        }
        at = run;
    }
    return name;
}

QByteArray nameToBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0;  // of the text not yet converted
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isEscape(name[i])) continue;
        bytes += QStringView(name).sliced(start, i - start).toUtf8();
        if (i < name.size()) bytes += char(name[i].unicode() - kFirstEscape + 0x80);
        start = i + 1;
    }
    return bytes;
}

bool holdsForeignBytes(const QString& name) {
    for (const QChar c : name)
        if (isEscape(c)) return true;
    return false;
}

QString matchableName(const QString& name) {
    QString matchable = name;
    for (QChar& c : matchable)
        if (isEscape(c)) c = QChar::ReplacementCharacter;
    return matchable;
}

QString readableName(const QString& text) {
    if (!holdsForeignBytes(text)) return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (isEscape(c))
            shown += QStringLiteral("\\x") +
                     QString::number(c.unicode() - kFirstEscape + 0x80, 16).toUpper();
        else
            shown += c;
    }
    return shown;
}

}  // namespace pictavo
