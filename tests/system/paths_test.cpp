/*
 * Checks that joinPath puts one separator between folder and name, even when the folder is the
 * root.
 */
#include "system/paths.h"

#include <gtest/gtest.h>

namespace pictavo {
namespace {

TEST(JoinPath, OneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(joinPath("/", "a.jpg"), "/a.jpg");
    EXPECT_EQ(joinPath("/media/card/Photos", "a.jpg"), "/media/card/Photos/a.jpg");
}

}  // namespace
}  // namespace pictavo
