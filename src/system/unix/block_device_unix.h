#pragma once
// What the kernel's device tree (sysfs) says about the block device under a
// mounted volume: whether it can be unplugged, is an optical drive or lives
// in memory. Partitions are traced to their disk and device-mapper volumes
// (LUKS, LVM) to the devices they are made of.

#include <QString>

namespace pictavo {

enum class BlockDeviceKind {
    Unknown,    // not found in sysfs
    Fixed,      // a built-in disk
    Removable,  // a stick, a card, a drive on USB or FireWire
    Optical,    // sr*
    Memory,     // zram, ram (a RAM disk)
};

// The device with the number `majorMinor` ("8:17"); when sysfs has no block
// device of that number (a btrfs volume's anonymous number), the node
// `deviceNode` ("/dev/sdb1") is looked up by name instead.
BlockDeviceKind blockDeviceKind(const QString& sysRoot, const QString& majorMinor,
                                const QString& deviceNode);

}  // namespace pictavo
