#pragma once
// The coefficients of blocks decoded before it is known where they go (a
// chunk of a scan decoded from its own first bit, jpeg_resync_scan.h),
// kept to be transformed once it is. Each block takes a header word (its
// DC difference, how many AC coefficients follow, whether one of them was
// outside the exact range) and a word per coefficient (its dequantized
// value and natural position).
//
// A store writes into memory it is lent: the picture's own, which the
// colour conversion fills only after the stored blocks were transformed.
// Fresh memory costs the system a page clearing on first touch, about as
// much as decoding into it; the picture's pages are touched once so.

#include <QtGlobal>

namespace pictavo::jpeg {

class BlockStore {
public:
    BlockStore() = default;
    // Stores into the words from `begin` to before `end`.
    BlockStore(quint32* begin, quint32* end) : begin_(begin), end_(end), cursor_(begin) {}

    // Makes room for a whole block; false when the memory is full.
    bool beginBlock() {
        if (end_ - cursor_ < kMostWordsInBlock) return false;
        header_ = cursor_++;
        return true;
    }
    // Where the block begun last lies.
    qsizetype position() const { return header_ - begin_; }
    void put(int natural, int dequantized) {
        *cursor_++ = quint32(quint16(dequantized)) | quint32(natural) << 16;
    }
    void endBlock(int dcDifference, unsigned outside) {
        const auto count = quint32(cursor_ - header_ - 1);
        *header_ = quint32(quint16(dcDifference)) | count << 16 | quint32(outside != 0) << 24;
    }

    // Reads the block at `at` into `coefficients` (zero before) and moves
    // `at` to the next block.
    struct Block {
        int dcDifference = 0;
        bool hasAc = false;  // false: a block of DC alone
        bool outside = false;
    };
    Block read(qsizetype& at, qint16* coefficients) const {
        const quint32* word = begin_ + at;
        const quint32 header = *word++;
        const int count = int((header >> 16) & 0xFF);
        for (int i = 0; i < count; ++i, ++word)
            coefficients[*word >> 16] = qint16(quint16(*word & 0xFFFF));
        at = word - begin_;
        return {int(qint16(quint16(header & 0xFFFF))), count > 0, (header >> 24) != 0};
    }

private:
    // A block takes a header and at most 64 coefficients.
    static constexpr int kMostWordsInBlock = 65;

    quint32* begin_ = nullptr;
    quint32* end_ = nullptr;
    quint32* cursor_ = nullptr;
    quint32* header_ = nullptr;
};

}  // namespace pictavo::jpeg
