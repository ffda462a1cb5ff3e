/*
 * Checks pictureFormatOf, which takes a file's leading bytes and its name and returns a format
 * tag. HEIF and raw files are told by their content, and TIFF-laid raw files by their ending. A
 * video brand and a plain TIFF get an empty tag, whatever the name.
 */
#include "core/pictures/picture_format_sniffer.h"

#include <gtest/gtest.h>

namespace pictavo {
namespace {

// Builds the start of an ISO media file: an eight-byte box header naming ftyp, then the four-byte
// brand, then six zero bytes.
QByteArray isoMedia(const char* brand) {
    return QByteArray(
               "\0\0\0\x1C"
               "ftyp",
               8) +
           brand + QByteArray(6, '\0');
}

TEST(PictureFormatSnifferTest, HeifAndRawFilesAreKnownByContentAndTiffLaidRawByEnding) {
    const QByteArray tiff("II*\0\x08\0\0\0", 8);
    const struct {
        QByteArray head;
        const char* name;
        QByteArray format;
    } cases[] = {
        {isoMedia("heic"), "a.jpg", "heif"},
        {isoMedia("mif1"), "a", "heif"},
        {isoMedia("avif"), "a.avif", "heif"},
        {isoMedia("crx "), "a.cr3", "raw"},
        {isoMedia("mp42"), "a.heic", ""},  // a video, whatever its name
        {QByteArray("IIRO\x08\0\0\0", 8), "a.orf", "raw"},
        {QByteArray("IIU\0\x08\0\0\0", 8), "a.rw2", "raw"},
        {QByteArray("FUJIFILMCCD-RAW 0201"), "a.raf", "raw"},
        {tiff, "a.dng", "raw"},
        {tiff, "A.NEF", "raw"},
        {QByteArray("MM\0*\0\0\0\x08", 8), "a.cr2", "raw"},
        {tiff, "a.tif", ""},  // a TIFF: the image plug-ins' own
        {QByteArray("\xFF\xD8\xFF\xE0", 4), "a.dng", "jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cutting the head to kPictureSniffBytes gives the sniffer no more bytes than it reads in
        // use, and "A.NEF" checks that an ending in capitals still counts.
        EXPECT_EQ(pictureFormatOf(c.head.left(kPictureSniffBytes), QString::fromLatin1(c.name)),
                  c.format);
    }
}

}  // namespace
}  // namespace pictavo
