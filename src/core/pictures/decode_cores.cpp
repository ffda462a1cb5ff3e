/*
 * Counts the SpareOneCore objects living on each thread and takes that many from the hardware's
 * cores.
 */
#include "core/pictures/decode_cores.h"

#include <algorithm>
#include <thread>

namespace pictavo {

namespace {
thread_local int sparedCores = 0;
}  // namespace

int coresForDecode() {
    // A hardware count of 0, when unknown, counts as one core.
    const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    return std::max(1, cores - sparedCores);
}

SpareOneCore::SpareOneCore() { ++sparedCores; }

SpareOneCore::~SpareOneCore() { --sparedCores; }

}  // namespace pictavo
