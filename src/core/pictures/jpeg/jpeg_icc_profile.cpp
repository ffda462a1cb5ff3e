/*
 * Gathers the numbered ICC chunks of a JPEG's APP2 segments and joins them into one profile in
 * chunk order, whatever order the segments came in, for a decoded image that has no colour space
 * of its own.
 */
#include "core/pictures/jpeg/jpeg_icc_profile.h"

#include <QColorSpace>
#include <cstring>

namespace pictavo::jpeg {

namespace {

// "ICC_PROFILE\0", the chunk's number from 1, the number of chunks.
constexpr char kSignature[] = "ICC_PROFILE";
// The twelve signature bytes, its final NUL included, then one byte for the number and one for the
// count: 14 bytes before the chunk's data.
constexpr qsizetype kHeaderBytes = sizeof(kSignature) + 2;

}  // namespace

void IccProfileChunks::add(const uchar* payload, qsizetype size) {
    if (size < kHeaderBytes || std::memcmp(payload, kSignature, sizeof(kSignature)) != 0) return;
    const int number = payload[sizeof(kSignature)];
    const int count = payload[sizeof(kSignature) + 1];
    // A count of zero always lands here, since no number is both 1 or more and at most 0.
    if (number < 1 || number > count || (count_ != 0 && count != count_) ||
        chunks_.count(number) != 0) {
        broken_ = true;
        return;
    }
    count_ = count;
    chunks_[number] =
        QByteArray(reinterpret_cast<const char*>(payload + kHeaderBytes), size - kHeaderBytes);
}

QByteArray IccProfileChunks::joined() const {
    if (broken_ || chunks_.empty() || int(chunks_.size()) != count_) return {};
    QByteArray profile;
    for (const auto& [number, chunk] : chunks_) profile += chunk;
    return profile;
}

void attachStreamProfile(QImage& image, const QByteArray& profile) {
    if (!image.colorSpace().isValid() && !profile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
}

}  // namespace pictavo::jpeg
