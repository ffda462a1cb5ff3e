#pragma once
// Caps this process's address space, for the object's lifetime, at what it
// uses now plus `headroomBytes`: a read far beyond that fails at once, as it
// would on a machine without the memory, instead of taking the test
// machine's memory. The sanitizers reserve terabytes of address space for
// their own use, so under them the cap is left off (see capped()).

#include <sys/resource.h>

#include <QtGlobal>

namespace pictavo::test {

class AddressSpaceCeiling {
public:
    explicit AddressSpaceCeiling(qint64 headroomBytes);
    ~AddressSpaceCeiling();
    AddressSpaceCeiling(const AddressSpaceCeiling&) = delete;
    AddressSpaceCeiling& operator=(const AddressSpaceCeiling&) = delete;

    // False in a sanitizer build, where there is no cap.
    static bool capped();

private:
    rlimit saved_{};
};

}  // namespace pictavo::test
