// What of a card's folder leaves it: pictures with their sidecars, and what
// stays.

#include "core/transfer/card_contents.h"

#include <gtest/gtest.h>

#include "core/browsing/file_pattern.h"
#include "core/browsing/file_types.h"
#include "support/fakes.h"

namespace pictavo {
namespace {

// Each case gives a card folder's names in order and the split that sortCard must produce. The
// lists are compared as whole lists, so sortCard must also keep the card's order within pictures,
// staying and sidecars.
TEST(CardContents, PicturesTakeTheirSidecarsAndTheRestStays) {
    // movedPicturesPattern reads user types through these fakes, so with none stored only the
    // built-in formats count and MP4 and MOV stay on the card.
    test::FakePorts fakes;  // no picture types added
    const QString pattern = movedPicturesPattern();
    // sidecarsOf maps each moving picture to its sidecars. A sidecar shared by a RAW+JPEG pair is
    // listed under both pictures.
    const struct {
        const char* what;
        QStringList names;
        QStringList pictures;
        QHash<QString, QStringList> sidecarsOf;
        QStringList staying;
    } cases[] = {
        {"a phone's and a camera's card",
         {"IMG_0001.JPG", "IMG_0001.XMP", "IMG_0002.HEIC", "IMG_0002.AAE", "IMG_0003.avif",
          "IMG_0004.webp", "IMG_0005.PNG", "IMG_0006.tif", "MVI_0007.MP4", "MVI_0008.MOV"},
         {"IMG_0001.JPG", "IMG_0002.HEIC", "IMG_0003.avif", "IMG_0004.webp", "IMG_0005.PNG",
          "IMG_0006.tif"},
         {{"IMG_0001.JPG", {"IMG_0001.XMP"}}, {"IMG_0002.HEIC", {"IMG_0002.AAE"}}},
         {"MVI_0007.MP4", "MVI_0008.MOV"}},
        {"a RAW+JPEG pair shares its sidecar",
         {"IMG_0020.CR2", "IMG_0020.JPG", "IMG_0020.xmp"},
         {"IMG_0020.CR2", "IMG_0020.JPG"},
         {{"IMG_0020.CR2", {"IMG_0020.xmp"}}, {"IMG_0020.JPG", {"IMG_0020.xmp"}}},
         {}},
        {"sidecars named after the whole name, in any letter case",
         {"DSC_0001.NEF", "DSC_0001.NEF.xmp", "dsc_0002.jpg", "DSC_0002.Thm"},
         {"DSC_0001.NEF", "dsc_0002.jpg"},
         {{"DSC_0001.NEF", {"DSC_0001.NEF.xmp"}}, {"dsc_0002.jpg", {"DSC_0002.Thm"}}},
         {}},
        {"a sidecar without its picture, a video's thumbnail and hidden files stay",
         {"IMG_0009.XMP", "MVI_0010.MP4", "MVI_0010.THM", ".DS_Store", "notes.txt"},
         {},
         {},
         {"IMG_0009.XMP", "MVI_0010.MP4", "MVI_0010.THM", "notes.txt"}},
        {"hidden pictures move, as the file list shows them",
         {"._IMG_0001.JPG"},
         {"._IMG_0001.JPG"},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CardContents card = sortCard(c.names, pattern);
        EXPECT_EQ(card.pictures, c.pictures);
        EXPECT_EQ(card.sidecarsOf, c.sidecarsOf);
        EXPECT_EQ(card.staying, c.staying);
        // The flat sidecar list is derived from the case: every name that neither moves, stays nor
        // starts with a dot. For the first case that gives IMG_0001.XMP and IMG_0002.AAE.
        // ".DS_Store" is dropped from every list, while "._IMG_0001.JPG" is excluded here only
        // because it is a picture.
        QStringList sidecars;
        for (const QString& name : c.names)
            if (!c.pictures.contains(name) && !c.staying.contains(name) && !name.startsWith('.'))
                sidecars << name;
        // card.sidecars holds each sidecar once even when two pictures share it, so IMG_0020.xmp
        // appears a single time.
        EXPECT_EQ(card.sidecars, sidecars);
    }
}

// Extensions match in any letter case, and a type the user stored joins the built-in ones. Videos,
// sidecars and text never match.
TEST(CardContents, ThePictureMoveTakesEveryFormatTheViewerShowsAndTheUsersTypes) {
    test::FakePorts fakes;
    // The stored "*.tga" is only seen because the pattern is built after it is stored.
    storePattern(1, QStringLiteral("*.tga"));
    const QString pattern = movedPicturesPattern();
    for (const char* name : {"a.bmp",  "b.GIF",  "c.wmf",  "d.jpg",  "e.JPEG", "f.png", "g.tif",
                             "h.TIFF", "i.webp", "j.heic", "k.HEIF", "l.avif", "m.dng", "n.CR2",
                             "o.cr3",  "p.nef",  "q.arw",  "r.raf",  "s.orf",  "t.rw2", "u.tga"})
        EXPECT_TRUE(matchesPattern(QString::fromUtf8(name), pattern)) << name;
    for (const char* name : {"a.mp4", "b.MOV", "c.xmp", "d.thm", "e.aae", "f.txt"})
        EXPECT_FALSE(matchesPattern(QString::fromUtf8(name), pattern)) << name;
}

}  // namespace
}  // namespace pictavo
