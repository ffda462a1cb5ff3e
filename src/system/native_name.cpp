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

// The low half of a surrogate pair (a character past U+FFFF) may fall in the
// same range: only a lone one is an escape.
bool isEscapeAt(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    return c >= kFirstEscape && c <= kLastEscape && !(i > 0 && text[i - 1].isHighSurrogate());
}

char byteOf(QChar escape) { return char(escape.unicode() - kFirstEscape + 0x80); }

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
        if (i < name.size() && !isEscapeAt(name, i)) continue;
        bytes += QStringView(name).sliced(start, i - start).toUtf8();
        if (i < name.size()) bytes += byteOf(name[i]);
        start = i + 1;
    }
    return bytes;
}

bool holdsForeignBytes(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscapeAt(name, i)) return true;
    return false;
}

QString matchableName(const QString& name) {
    QString matchable = name;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (isEscapeAt(name, i)) matchable[i] = QChar::ReplacementCharacter;
    return matchable;
}

QString readableName(const QString& text) {
    if (!holdsForeignBytes(text)) return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isEscapeAt(text, i))
            shown += QStringLiteral("\\x") +
                     QString::number(static_cast<unsigned char>(byteOf(text[i])), 16).toUpper();
        else
            shown += text[i];
    }
    return shown;
}

}  // namespace pictavo
