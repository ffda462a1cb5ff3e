#pragma once
// Caps this process's address space for the lifetime of the object, at what
// it uses now plus `headroomBytes`. An allocation beyond the ceiling fails
// at once, as it would on a machine without the memory, instead of taking
// the test machine's memory. POSIX only.

#include <sys/resource.h>

#include <QtGlobal>

namespace pictavo::test {

class AddressSpaceCeiling {
public:
    explicit AddressSpaceCeiling(qint64 headroomBytes);
    ~AddressSpaceCeiling();
    AddressSpaceCeiling(const AddressSpaceCeiling&) = delete;
    AddressSpaceCeiling& operator=(const AddressSpaceCeiling&) = delete;

private:
    rlimit saved_{};
};

}  // namespace pictavo::test
