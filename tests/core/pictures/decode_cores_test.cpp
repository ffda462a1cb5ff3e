#include "core/pictures/decode_cores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace pictavo {
namespace {

int allCores() { return std::max(1, int(std::thread::hardware_concurrency())); }

TEST(DecodeCoresTest, ASparedCoreHoldsOnItsOwnThreadWhileItLives) {
    EXPECT_EQ(coresForDecode(), allCores());
    {
        const SpareOneCore spared;
        EXPECT_EQ(coresForDecode(), std::max(1, allCores() - 1));
        int elsewhere = 0;
        std::thread([&] { elsewhere = coresForDecode(); }).join();
        EXPECT_EQ(elsewhere, allCores());
        {
            // However many are spared, a decode keeps one core.
            const SpareOneCore more[64];
            EXPECT_EQ(coresForDecode(), 1);
        }
    }
    EXPECT_EQ(coresForDecode(), allCores());
}

}  // namespace
}  // namespace pictavo
