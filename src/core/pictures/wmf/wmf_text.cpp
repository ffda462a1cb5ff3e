/*
 * Turns the text bytes of a metafile's text records into a QString, using the character set of the
 * selected font. A set with a known code page goes through Qt's decoder for that code page. Any
 * other set, a code page Qt cannot open, or bytes that decoder reports as malformed fall back to a
 * single-byte table decode.
 */
#include "core/pictures/wmf/wmf_text.h"

#include <QStringDecoder>

namespace pictavo::wmf::detail {

namespace {

// Windows-1252 at 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Maps one byte to one character, so the result always has exactly as many characters as there are
// bytes. Bytes 0x80..0x9F index kCp1252High at b - 0x80 (0x85 reads entry 5), and every other byte
// becomes the character of the same value.
QString decodeCp1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = uchar(c);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return out;
}

// Unlisted charsets return null, which sends decodeText straight to the single-byte fallback.
const char* codePageOf(quint8 charset) {
    switch (charset) {
        case 128:
            return "Shift_JIS";  // SHIFTJIS_CHARSET
        case 129:
            return "windows-949";  // HANGUL_CHARSET
        case 134:
            return "GBK";  // GB2312_CHARSET
        case 136:
            return "Big5";  // CHINESEBIG5_CHARSET
        case 161:
            return "windows-1253";  // GREEK_CHARSET
        case 162:
            return "windows-1254";  // TURKISH_CHARSET
        case 163:
            return "windows-1258";  // VIETNAMESE_CHARSET
        case 177:
            return "windows-1255";  // HEBREW_CHARSET
        case 178:
            return "windows-1256";  // ARABIC_CHARSET
        case 186:
            return "windows-1257";  // BALTIC_CHARSET
        case 204:
            return "windows-1251";  // RUSSIAN_CHARSET
        case 222:
            return "windows-874";  // THAI_CHARSET
        case 238:
            return "windows-1250";  // EASTEUROPE_CHARSET
        default:
            return nullptr;
    }
}

}  // namespace

QString decodeText(const QByteArray& bytes, quint8 charset) {
    if (const char* name = codePageOf(charset)) {
        QStringDecoder decoder(name);
        // If the decoder is invalid or reports an error, the whole string is decoded again by the
        // fallback, so the result never mixes the two decodings.
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            if (!decoder.hasError()) return text;
        }
    }
    return decodeCp1252(bytes);
}

}  // namespace pictavo::wmf::detail
