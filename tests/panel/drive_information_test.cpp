// Drive type names and the removable-drive scan, over a fake drive table.

#include "panel/drive_information.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace pictavo {
namespace {

// DriveTypeName is shared state written by ClassifyDrive, so SetUp empties it before each test;
// otherwise a name left over from an earlier test could satisfy a check in the next one.
class DriveInformation : public ::testing::Test {
protected:
    void SetUp() override { DriveTypeName.clear(); }

    // A drive list whose entries are given by root and type.
    QList<Drive> listOf(const QList<std::pair<QString, DriveType>>& entries) {
        // Only the root of each Drive is filled in; the fake drive table is keyed by root, so the
        // type given here is what classifying that root reports.
        QList<Drive> list;
        for (const auto& [root, type] : entries) {
            list.append(Drive{root, {}, {}, {}});
            fakes.drives.types.insert(root, type);
        }
        return list;
    }

    test::FakePorts fakes;
};

TEST_F(DriveInformation, TypeNamesAreThoseTheTransferCommandsKnow) {
    const struct {
        DriveType type;
        const char* name;
    } cases[] = {
        {DriveType::NoRootDir, "Drive Unavailable"},
        {DriveType::Removable, "Removeable Drive"},
        {DriveType::Fixed, "Local Drive"},
        {DriveType::Remote, "Network Drive"},
        {DriveType::CdRom, "CDRom"},
        {DriveType::RamDisk, "RamDisk"},
        {DriveType::Unknown, "Unknown"},
    };
    for (const auto& c : cases) {
        // Every case reuses the same root; insert replaces the earlier type, so each pass
        // classifies under the new one.
        fakes.drives.types.insert("/media/x", c.type);
        ClassifyDrive("/media/x");
        EXPECT_EQ(DriveTypeName, c.name) << static_cast<int>(c.type);
    }
}

TEST_F(DriveInformation, NameIsThatOfTheLastDriveClassified) {
    fakes.drives.types.insert("/mnt/nas", DriveType::Remote);
    fakes.drives.types.insert("/media/card", DriveType::Removable);
    // The root is kept in a named string so the last check can show that classifying it leaves the
    // caller's value as it was.
    const QString entry = "/mnt/nas";
    ClassifyDrive(entry);
    EXPECT_EQ(DriveTypeName, "Network Drive");
    ClassifyDrive("/media/card");
    EXPECT_EQ(DriveTypeName, "Removeable Drive");
    EXPECT_EQ(entry, "/mnt/nas");
    // Each classification makes one type query, recorded in call order.
    EXPECT_EQ(fakes.drives.typeQueries, (QStringList{"/mnt/nas", "/media/card"}));
}

TEST_F(DriveInformation, ScanSkipsTheFirstEntryAndDriveBAndHandsOverRemovableOnes) {
    const QList<Drive> list = listOf({
        {"/", DriveType::Removable},  // first position: never examined
        {"B:", DriveType::Removable},
        {"/media/alice/CARD", DriveType::Removable},
        {"/mnt/nas", DriveType::Remote},
        {"b:\\", DriveType::Removable},
        {"C:\\", DriveType::Removable},
        {"/media/cdrom0", DriveType::CdRom},
        {"/media/alice/STICK", DriveType::Removable},
    });
    QList<int> found;
    const int examined = scanRemovableDrives(list, [&](int index, const Drive& d) {
        EXPECT_EQ(d.root, list[index].root);
        found << index;
        return ScanStep::GoOn;
    });
    // Index 0 is skipped by position, and 1 and 4 are skipped as drive B in either case and
    // spelling; 2, 5 and 7 are the removable entries left.
    EXPECT_EQ(found, (QList<int>{2, 5, 7}));
    // The returned count is the number of entries classified: indices 2, 3, 5, 6 and 7, which
    // gives 5, so neither B entry counts.
    EXPECT_EQ(examined, 5);
    EXPECT_FALSE(fakes.drives.typeQueries.contains("/"));
    EXPECT_FALSE(fakes.drives.typeQueries.contains("B:"));
}

TEST_F(DriveInformation, ScanEndsWhereItsUserStops) {
    const QList<Drive> list = listOf({{"/", DriveType::Fixed},
                                      {"/mnt/nas", DriveType::Remote},
                                      {"/media/alice/CARD", DriveType::Removable},
                                      {"/media/alice/STICK", DriveType::Removable}});
    QList<int> found;
    const int examined = scanRemovableDrives(list, [&](int index, const Drive&) {
        found << index;
        return ScanStep::Stop;
    });
    // The scan stops at the first removable entry, index 2, so two entries were examined (1 and
    // 2), and the name is that of the drive it stopped on.
    EXPECT_EQ(found, (QList<int>{2}));
    EXPECT_EQ(examined, 2);
    EXPECT_EQ(DriveTypeName, "Removeable Drive");
}

TEST_F(DriveInformation, ScanOfAListWithOnlyTheFirstEntryExaminesNothing) {
    // An empty list and a list holding only the first entry both return zero without calling back,
    // and no drive is ever queried.
    for (const QList<Drive>& list : {QList<Drive>{}, listOf({{"/", DriveType::Removable}})}) {
        bool called = false;
        EXPECT_EQ(scanRemovableDrives(list,
                                      [&](int, const Drive&) {
                                          called = true;
                                          return ScanStep::GoOn;
                                      }),
                  0);
        EXPECT_FALSE(called);
    }
    EXPECT_TRUE(fakes.drives.typeQueries.isEmpty());
}

}  // namespace
}  // namespace pictavo
