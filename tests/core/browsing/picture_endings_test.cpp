/*
 * Checks that hasReadablePictureEnding accepts HEIF, AVIF, TIFF, WebP, PNG and camera raw endings
 * in any case. It must refuse a bare word, an accepted ending followed by another ending, and a
 * dotted folder above an undotted file. readablePicturesPattern must agree with it.
 */
#include <gtest/gtest.h>

#include "core/browsing/file_pattern.h"
#include "core/browsing/picture_endings.h"

using namespace pictavo;

TEST(PictureEndings, TellsReadablePicturesByTheirEndingInAnyCase) {
    struct Case {
        const char* name;
        bool readable;
    } const cases[] = {
        {"IMG_0001.HEIC", true},       {"photo.heif", true},     {"phone.Avif", true},
        {"scan.tif", true},            {"scan.TIFF", true},      {"web.webp", true},
        {"shot.png", true},            {"IMG_0001.DNG", true},   {"IMG_0001.CR3", true},
        {"DSCF0001.RAF", true},        {"P1000001.RW2", true},   {"movie.mp4", false},
        {"IMG_0001.XMP", false},       {"heic", false},          {"clip.heic.mp4", false},
        {"/media/card.png/readme", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasReadablePictureEnding(QString::fromUtf8(c.name)), c.readable);
    }
}

TEST(PictureEndings, PatternMatchesWhatTheEndingTestAccepts) {
    const QString pattern = readablePicturesPattern();
    for (const char* name : {"a.heic", "B.DNG", "c.tiff", "d.cr3"})
        EXPECT_TRUE(matchesPattern(QString::fromUtf8(name), pattern)) << name;
    // JPEG is not among these endings, so "c.jpg" stays outside the pattern too.
    for (const char* name : {"a.mp4", "b.xmp", "c.jpg"})
        EXPECT_FALSE(matchesPattern(QString::fromUtf8(name), pattern)) << name;
}
