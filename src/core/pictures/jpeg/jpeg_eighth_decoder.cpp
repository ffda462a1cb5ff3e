#include "core/pictures/jpeg/jpeg_eighth_decoder.h"

#include <QtEndian>
#include <algorithm>
#include <utility>
#include <array>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace pictavo::jpeg {

namespace {

constexpr int kLookahead = 9;
constexpr int kPairLookahead = 12;
constexpr int kMaxBlocksInMcu = 10;
// Bytes of made-up zeros the reader may feed past the data before the scan
// counts as truncated: the bit buffer reads up to 8 bytes ahead.
constexpr int kMaxPaddingBytes = 16;

// Reads the entropy-coded bits, removing the stuffed zero after each 0xFF
// and stopping in front of a marker; past it, it feeds zeros.
class BitReader {
public:
    BitReader(const uchar* data, const uchar* end) : p_(data), end_(end) {}

    void fill()
    {
        if (!atMarker_ && end_ - p_ >= 8 && fillWord())
            return;
        while (bits_ <= 56) {
            unsigned byte = 0;
            if (!atMarker_ && p_ < end_) {
                byte = *p_;
                if (byte != 0xFF) {
                    ++p_;
                } else if (end_ - p_ >= 2 && p_[1] == 0x00) {
                    p_ += 2;
                } else {
                    atMarker_ = true;
                    byte = 0;
                    ++padding_;
                }
            } else {
                ++padding_;
            }
            buffer_ |= quint64(byte) << (56 - bits_);
            bits_ += 8;
        }
    }
    // Takes whole bytes from the next eight when none of them is 0xFF, the
    // common case, without looking at each byte.
    bool fillWord()
    {
        const quint64 word = qFromBigEndian<quint64>(p_);
        const quint64 inverted = ~word;
        if ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull)
            return false;
        const int bytes = (64 - bits_) / 8;
        if (bytes == 0)
            return true;
        const int taken = bytes * 8;
        buffer_ |= (taken == 64 ? word : word >> (64 - taken)) << (64 - taken - bits_);
        p_ += bytes;
        bits_ += taken;
        return true;
    }
    void ensure(int count)
    {
        if (bits_ < count)
            fill();
    }
    struct Window {
        quint64 buffer;
        int bits;
    };
    Window window() const { return {buffer_, bits_}; }
    void setWindow(Window window)
    {
        buffer_ = window.buffer;
        bits_ = window.bits;
    }

    unsigned peek(int count) const { return unsigned(buffer_ >> (64 - count)); }
    void drop(int count)
    {
        buffer_ <<= count;
        bits_ -= count;
    }
    unsigned take(int count)
    {
        const unsigned value = count ? peek(count) : 0;
        drop(count);
        return value;
    }
    bool truncated() const { return padding_ > kMaxPaddingBytes; }

    // At the end of a restart interval: drops what is left of the interval
    // and steps over the RSTn marker that must follow.
    bool restart()
    {
        buffer_ = 0;
        bits_ = 0;
        while (p_ < end_ && !(p_[0] == 0xFF && end_ - p_ >= 2 && p_[1] != 0x00 && p_[1] != 0xFF))
            ++p_;
        if (end_ - p_ < 2 || p_[1] < 0xD0 || p_[1] > 0xD7)
            return false;
        p_ += 2;
        atMarker_ = false;
        padding_ = 0;
        return true;
    }

private:
    const uchar* p_;
    const uchar* end_;
    quint64 buffer_ = 0;
    int bits_ = 0;
    int padding_ = 0;
    bool atMarker_ = false;
};

// Canonical Huffman decoding: a table for codes up to kLookahead bits, the
// classic maxcode search for longer ones.
class HuffmanDecoder {
public:
    bool build(const HuffmanTable& table, bool ac)
    {
        if (!table.defined)
            return false;
        ac_ = ac;
        symbols_ = table.symbols;
        fast_.fill(0);
        codes_.fill(0);
        maxCode_.fill(-1);
        int code = 0;
        int index = 0;
        for (int length = 1; length <= 16; ++length) {
            offset_[length] = index - code;
            for (int i = 0; i < table.counts[length]; ++i, ++index, ++code) {
                if (code >= (1 << length))
                    return false;
                if (length <= kLookahead) {
                    fillFast(code, length, symbols_[index], ac);
                    fillCodes(code, length, symbols_[index]);
                }
            }
            if (table.counts[length])
                maxCode_[length] = code - 1;
            code <<= 1;
        }
        if (ac)
            fillPairs();
        return true;
    }

    // Decodes one symbol from at least 16 buffered bits; -1 for a bad code.
    int symbol(BitReader& reader) const
    {
        const unsigned entry = fast_[reader.peek(kLookahead)];
        if (entry && !ac_) {
            reader.drop(entry >> 8);
            return int(entry & 0xFF);
        }
        return slowSymbol(reader);
    }

    // Steps over the 63 AC coefficients of a block. The hot loop of the
    // whole decoder: it works on a copy of the bit buffer, which the
    // compiler can keep in registers.
    bool skipBlock(BitReader& reader) const
    {
        BitReader::Window window = reader.window();
        int k = 1;
        while (k < 64) {
            if (window.bits < 32) {
                reader.setWindow(window);
                reader.fill();
                window = reader.window();
            }
            const quint32 pair = pairs_[unsigned(window.buffer >> (64 - kPairLookahead))];
            if (pair & 0xFF) {
                // Two coefficients at once, unless the first ends the block.
                const int first = k + int((pair >> 8) & 0xFF);
                const bool both = (pair >> 16) != 0 && first < 64;
                const int taken = both ? int((pair >> 16) & 0xFF) : int(pair & 0xFF);
                window.buffer <<= taken;
                window.bits -= taken;
                k = both ? first + int(pair >> 24) : first;
                continue;
            }
            const unsigned entry = fast_[unsigned(window.buffer >> (64 - kLookahead))];
            if (entry) {
                window.buffer <<= (entry & 0xFF);
                window.bits -= int(entry & 0xFF);
                k += int(entry >> 8);
                continue;
            }
            reader.setWindow(window);
            const int value = slowSymbol(reader);
            if (value < 0)
                return false;
            reader.drop(value & 15);
            window = reader.window();
            k += advance(value);
        }
        reader.setWindow(window);
        return true;
    }

private:
    static int advance(int value)
    {
        if (value & 15)
            return (value >> 4) + 1;
        return value == 0xF0 ? 16 : 64;  // ZRL, else end of block
    }

    void fillFast(int code, int length, quint8 value, bool ac)
    {
        // DC entries: length and symbol. AC entries: the bits the whole
        // coefficient takes (code and value) and how far it moves along
        // the block.
        const unsigned entry = ac ? unsigned(advance(value) << 8) | unsigned(length + (value & 15))
                                  : unsigned(length << 8) | value;
        const int shift = kLookahead - length;
        for (int i = 0; i < (1 << shift); ++i)
            fast_[(code << shift) | i] = quint16(entry);
    }

    void fillCodes(int code, int length, quint8 value)
    {
        const int shift = kLookahead - length;
        for (int i = 0; i < (1 << shift); ++i)
            codes_[(code << shift) | i] = quint16(length << 8 | value);
    }

    // The code at the top of a `count`-bit string: its length and symbol,
    // or length 0 when no whole code is there.
    std::pair<int, int> codeAt(unsigned bits, int count) const
    {
        // Codes up to kLookahead bits from the table; as codes are prefix
        // free, a longer one found there means none fits in `count` bits.
        const unsigned entry = count >= kLookahead ? codes_[bits >> (count - kLookahead)]
                                                   : codes_[bits << (kLookahead - count)];
        if (entry)
            return int(entry >> 8) <= count ? std::pair<int, int>(int(entry >> 8), int(entry & 0xFF))
                                            : std::pair<int, int>(0, 0);
        for (int length = kLookahead + 1; length <= std::min(count, 16); ++length) {
            const int code = int(bits >> (count - length));
            if (code <= maxCode_[length]) {
                const int index = offset_[length] + code;
                if (index < 0 || index >= int(symbols_.size()))
                    return {0, 0};
                return {length, symbols_[index]};
            }
        }
        return {0, 0};
    }

    // For every kPairLookahead-bit string: the bits and advance of the
    // first coefficient in it and, when a second one follows whole, of both.
    void fillPairs()
    {
        for (unsigned bits = 0; bits < (1u << kPairLookahead); ++bits) {
            quint32 entry = 0;
            const auto [length, value] = codeAt(bits, kPairLookahead);
            const int first = length + (value & 15);
            if (length && first <= kPairLookahead) {
                entry = quint32(first) | quint32(advance(value)) << 8;
                const int rest = kPairLookahead - first;
                if (advance(value) < 64 && rest > 0) {
                    const auto [length2, value2] = codeAt(bits & ((1u << rest) - 1), rest);
                    const int second = length2 + (value2 & 15);
                    if (length2 && second <= rest)
                        entry |= quint32(first + second) << 16 | quint32(advance(value2)) << 24;
                }
            }
            pairs_[bits] = entry;
        }
    }

    int slowSymbol(BitReader& reader) const
    {
        for (int length = 1; length <= 16; ++length) {
            const int code = int(reader.peek(length));
            if (code <= maxCode_[length]) {
                const int index = offset_[length] + code;
                if (index < 0 || index >= int(symbols_.size()))
                    return -1;
                reader.drop(length);
                return symbols_[index];
            }
        }
        return -1;
    }

    std::array<quint16, 1 << kLookahead> fast_{};
    std::array<quint16, 1 << kLookahead> codes_{};  // length and symbol of the short codes
    std::array<quint32, 1 << kPairLookahead> pairs_{};
    std::array<int, 17> maxCode_{};
    std::array<int, 17> offset_{};
    std::vector<quint8> symbols_;
    bool ac_ = false;
};

int extend(unsigned value, int size)
{
    return value < (1u << (size - 1)) ? int(value) - (1 << size) + 1 : int(value);
}

quint8 clampSample(int value)
{
    return quint8(std::clamp(value, 0, 255));
}

struct Plane {
    int width = 0;   // in samples, one per block
    int height = 0;
    int h = 1;
    int v = 1;
    std::vector<quint8> samples;
};

enum class ColourModel { Grey, YCbCr, Rgb };

ColourModel colourModel(const Stream& stream)
{
    if (stream.components.size() == 1)
        return ColourModel::Grey;
    if (stream.jfif)
        return ColourModel::YCbCr;
    if (stream.adobeTransform >= 0)
        return stream.adobeTransform == 0 ? ColourModel::Rgb : ColourModel::YCbCr;
    const auto& c = stream.components;
    return (c[0].id == 'R' && c[1].id == 'G' && c[2].id == 'B') ? ColourModel::Rgb : ColourModel::YCbCr;
}

QRgb ycbcrToRgb(int y, int cb, int cr)
{
    cb -= 128;
    cr -= 128;
    const int r = y + ((91881 * cr + 32768) >> 16);
    const int g = y + ((-22554 * cb - 46802 * cr + 32768) >> 16);
    const int b = y + ((116130 * cb + 32768) >> 16);
    return qRgb(clampSample(r), clampSample(g), clampSample(b));
}

QImage compose(const Stream& stream, const std::vector<Plane>& planes, int maxH, int maxV)
{
    const int width = (stream.width + 7) / 8;
    const int height = (stream.height + 7) / 8;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const ColourModel model = colourModel(stream);
    std::array<const quint8*, 3> rows{};
    std::array<std::vector<int>, 3> columns;
    for (size_t c = 0; c < planes.size(); ++c) {
        columns[c].resize(width);
        for (int x = 0; x < width; ++x)
            columns[c][x] = x * planes[c].h / maxH;
    }
    for (int y = 0; y < height; ++y) {
        for (size_t c = 0; c < planes.size(); ++c)
            rows[c] = planes[c].samples.data() + size_t(y * planes[c].v / maxV) * planes[c].width;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = rows[0][columns[0][x]];
            if (model == ColourModel::Grey) {
                out[x] = qRgb(a, a, a);
                continue;
            }
            const int b = rows[1][columns[1][x]];
            const int c = rows[2][columns[2][x]];
            out[x] = model == ColourModel::Rgb ? qRgb(a, b, c) : ycbcrToRgb(a, b, c);
        }
    }
    return image;
}

}  // namespace

bool canDecodeEighth(const Stream& stream)
{
    const size_t count = stream.components.size();
    if (!stream.baselineHuffman || stream.precision != 8 || (count != 1 && count != 3)
        || stream.scanOffset <= 0 || stream.scanComponents.size() != count)
        return false;
    int maxH = 1;
    int maxV = 1;
    for (const Component& c : stream.components) {
        maxH = std::max(maxH, c.h);
        maxV = std::max(maxV, c.v);
    }
    int blocks = 0;
    for (const Component& c : stream.components) {
        if (maxH % c.h || maxV % c.v || !stream.quantDefined[c.quantTable]
            || !stream.dcTables[c.dcTable].defined || !stream.acTables[c.acTable].defined)
            return false;
        blocks += c.h * c.v;
    }
    return count == 1 || blocks <= kMaxBlocksInMcu;
}

namespace {

struct Unit {
    int component;
    int dx;
    int dy;
};

// What every part of the scan is decoded with; read-only while decoding, so
// that parts can be decoded on several threads at once.
struct ScanLayout {
    bool interleaved = false;
    int mcuColumns = 0;
    int mcuRows = 0;
    int restartInterval = 0;
    std::vector<Unit> units;
    std::array<HuffmanDecoder, 3> dc;
    std::array<HuffmanDecoder, 3> ac;
    std::array<int, 3> quantDc{};

    int mcuCount() const { return mcuColumns * mcuRows; }
};

// Decodes the MCUs from `first` to before `end`, whose data begins at
// `start`: the scan's start or the byte after a restart marker, where
// `first` begins a restart interval. Each MCU writes its own samples.
bool decodeMcus(const ScanLayout& layout, std::vector<Plane>& planes, int first, int end,
                const uchar* start, const uchar* dataEnd)
{
    BitReader reader(start, dataEnd);
    std::array<int, 3> predictor{};
    int untilRestart = layout.restartInterval;
    for (int mcu = first; mcu < end; ++mcu) {
        const int mcuY = mcu / layout.mcuColumns;
        const int mcuX = mcu % layout.mcuColumns;
        if (layout.restartInterval) {
            if (untilRestart == 0) {
                if (!reader.restart())
                    return false;
                predictor.fill(0);
                untilRestart = layout.restartInterval;
            }
            --untilRestart;
        }
        for (const Unit& unit : layout.units) {
            const int c = unit.component;
            reader.ensure(32);
            const int magnitude = layout.dc[c].symbol(reader);
            if (magnitude < 0 || magnitude > 11)
                return false;
            if (magnitude) {
                reader.ensure(32);
                predictor[c] += extend(reader.take(magnitude), magnitude);
                if (predictor[c] < -32768 || predictor[c] > 32767)
                    return false;
            }
            if (!layout.ac[c].skipBlock(reader))
                return false;
            Plane& plane = planes[c];
            const int x = mcuX * (layout.interleaved ? plane.h : 1) + unit.dx;
            const int y = mcuY * (layout.interleaved ? plane.v : 1) + unit.dy;
            plane.samples[size_t(y) * plane.width + x] =
                clampSample(((predictor[c] * layout.quantDc[c] + 4) >> 3) + 128);
        }
        if (reader.truncated())
            return false;
    }
    return true;
}

// Where each restart interval after the first begins: the byte after each
// RST marker, found the way the bit reader steps over them. Stops at any
// other marker, so fewer than `wanted` means the scan cannot be split.
std::vector<const uchar*> intervalStarts(const uchar* p, const uchar* end, size_t wanted)
{
    std::vector<const uchar*> starts;
    starts.reserve(wanted);
    while (starts.size() < wanted) {
        p = static_cast<const uchar*>(std::memchr(p, 0xFF, size_t(end - p)));
        if (!p || end - p < 2)
            break;
        const uchar next = p[1];
        if (next == 0x00 || next == 0xFF) {
            ++p;
            continue;
        }
        if (next < 0xD0 || next > 0xD7)
            break;
        p += 2;
        starts.push_back(p);
    }
    return starts;
}

int partsFor(const ScanLayout& layout, int threads)
{
    if (threads > 0)
        return threads;
    // Below this a thread costs more than it saves.
    constexpr int kMcusWorthAThread = 4096;
    if (layout.mcuCount() < 2 * kMcusWorthAThread)
        return 1;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::min(cores, layout.mcuCount() / kMcusWorthAThread);
}

// Decodes the whole scan; with restart intervals, in up to `parts` runs of
// whole intervals at once, each on its own thread.
bool decodeScan(const ScanLayout& layout, std::vector<Plane>& planes, const uchar* scan,
                const uchar* dataEnd, int parts)
{
    const int total = layout.mcuCount();
    if (layout.restartInterval == 0 || parts <= 1)
        return decodeMcus(layout, planes, 0, total, scan, dataEnd);
    const int intervals = (total + layout.restartInterval - 1) / layout.restartInterval;
    parts = std::min(parts, intervals);
    const std::vector<const uchar*> starts = intervalStarts(scan, dataEnd, size_t(intervals - 1));
    if (parts <= 1 || starts.size() < size_t(intervals - 1))
        return decodeMcus(layout, planes, 0, total, scan, dataEnd);

    std::vector<char> ok(size_t(parts), 0);
    const auto decodePart = [&](int part) {
        const int firstInterval = int(qint64(intervals) * part / parts);
        const int endInterval = int(qint64(intervals) * (part + 1) / parts);
        const uchar* start = firstInterval == 0 ? scan : starts[size_t(firstInterval - 1)];
        ok[size_t(part)] = decodeMcus(layout, planes, firstInterval * layout.restartInterval,
                                      std::min(total, endInterval * layout.restartInterval), start,
                                      dataEnd);
    };
    std::vector<std::thread> workers;
    workers.reserve(size_t(parts - 1));
    for (int part = 1; part < parts; ++part) {
        try {
            workers.emplace_back(decodePart, part);
        } catch (const std::system_error&) {
            decodePart(part);  // no thread to be had: this one decodes the part
        }
    }
    decodePart(0);
    for (std::thread& worker : workers)
        worker.join();
    return std::all_of(ok.begin(), ok.end(), [](char partOk) { return partOk != 0; });
}

}  // namespace

std::optional<QImage> decodeEighth(const Stream& stream, const uchar* data, qsizetype size, int threads)
{
    if (!canDecodeEighth(stream) || stream.scanOffset >= size)
        return std::nullopt;

    const size_t count = stream.components.size();
    int maxH = 1;
    int maxV = 1;
    for (const Component& c : stream.components) {
        maxH = std::max(maxH, c.h);
        maxV = std::max(maxV, c.v);
    }
    // A single-component scan is not interleaved: one block per unit, and
    // the picture is covered by whole blocks rather than whole MCUs.
    ScanLayout layout;
    layout.interleaved = count > 1;
    layout.restartInterval = stream.restartInterval;
    layout.mcuColumns = layout.interleaved ? (stream.width + 8 * maxH - 1) / (8 * maxH) : (stream.width + 7) / 8;
    layout.mcuRows = layout.interleaved ? (stream.height + 8 * maxV - 1) / (8 * maxV) : (stream.height + 7) / 8;

    std::vector<Plane> planes(count);
    for (size_t i = 0; i < count; ++i) {
        const Component& c = stream.components[i];
        Plane& plane = planes[i];
        plane.h = layout.interleaved ? c.h : maxH;
        plane.v = layout.interleaved ? c.v : maxV;
        plane.width = layout.mcuColumns * (layout.interleaved ? c.h : 1);
        plane.height = layout.mcuRows * (layout.interleaved ? c.v : 1);
        plane.samples.assign(size_t(plane.width) * size_t(plane.height), 0);
        if (!layout.dc[i].build(stream.dcTables[c.dcTable], false)
            || !layout.ac[i].build(stream.acTables[c.acTable], true))
            return std::nullopt;
        layout.quantDc[i] = stream.quant[c.quantTable][0];
    }
    for (int index : stream.scanComponents) {
        const Component& c = stream.components[index];
        const int h = layout.interleaved ? c.h : 1;
        const int v = layout.interleaved ? c.v : 1;
        for (int dy = 0; dy < v; ++dy)
            for (int dx = 0; dx < h; ++dx)
                layout.units.push_back({index, dx, dy});
    }

    if (!decodeScan(layout, planes, data + stream.scanOffset, data + size, partsFor(layout, threads)))
        return std::nullopt;
    QImage image = compose(stream, planes, maxH, maxV);
    if (image.isNull())
        return std::nullopt;
    return image;
}

}  // namespace pictavo::jpeg
