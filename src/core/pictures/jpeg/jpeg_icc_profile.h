#pragma once
// The colour profile of a JPEG: APP2 segments that start with "ICC_PROFILE",
// each holding one numbered chunk of the profile (a segment holds less than
// 64 KiB, so a large profile takes several).

#include <QByteArray>
#include <QImage>
#include <QtGlobal>
#include <map>

namespace pictavo::jpeg {

class IccProfileChunks {
public:
    // Takes the chunk of an APP2 payload; a payload that holds none is let be.
    void add(const uchar* payload, qsizetype size);
    // The profile, its chunks joined by their numbers; empty when there was
    // none, or when the chunks do not make one whole profile (a chunk
    // missing or given twice, numbers out of range, counts that disagree).
    QByteArray joined() const;

private:
    std::map<int, QByteArray> chunks_;
    int count_ = 0;
    bool broken_ = false;
};

// Gives `image` the stream's profile (IccProfileChunks::joined) when its
// decoder gave it none: our eighth carries none, and a preview rarely one of
// its own, yet both are in the colours of the main image's profile.
void attachStreamProfile(QImage& image, const QByteArray& profile);

}  // namespace pictavo::jpeg
