#include "system/unix/block_device_unix.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "system/native_name.h"

namespace pictavo {

namespace fs = std::filesystem;

namespace {

// Device-mapper stacks are shallow; the limit only guards against a loop.
constexpr int kMaxStackDepth = 8;

fs::path toPath(const QString& path) { return fileSystemPath(path); }

std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string subsystemOf(const fs::path& device) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(device / "subsystem", ec);
    return ec ? std::string() : target.filename().string();
}

// A bus whose devices are unplugged by the user: USB, FireWire, and the card
// slots (an SD card or a Memory Stick; an MMC-type device on an mmc bus is
// soldered-in eMMC).
bool isPluggableBusDevice(const fs::path& device) {
    const std::string subsystem = subsystemOf(device);
    if (subsystem == "usb" || subsystem == "firewire" || subsystem == "ieee1394" ||
        subsystem == "memstick")
        return true;
    return subsystem == "mmc" && firstLine(device / "type") == "SD";
}

bool hasPluggableAncestor(const fs::path& disk, const fs::path& sysRoot) {
    const std::string root = sysRoot.string();
    for (fs::path p = disk; p.has_relative_path() && p != sysRoot && p.string().starts_with(root);
         p = p.parent_path()) {
        if (isPluggableBusDevice(p)) return true;
    }
    return false;
}

BlockDeviceKind kindOf(const fs::path& device, const fs::path& sysRoot, int depth) {
    const std::string name = device.filename().string();
    if (name.starts_with("sr")) return BlockDeviceKind::Optical;
    if (name.starts_with("zram") || name.starts_with("ram")) return BlockDeviceKind::Memory;

    std::error_code ec;
    const fs::path disk = fs::exists(device / "partition", ec) ? device.parent_path() : device;

    // A mapped volume (LUKS, LVM) is removable when a device under it is.
    if (depth < kMaxStackDepth) {
        for (fs::directory_iterator it(disk / "slaves", ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code linkError;
            const fs::path slave = fs::canonical(it->path(), linkError);
            if (!linkError && kindOf(slave, sysRoot, depth + 1) == BlockDeviceKind::Removable)
                return BlockDeviceKind::Removable;
        }
    }
    if (firstLine(disk / "removable") == "1") return BlockDeviceKind::Removable;
    if (hasPluggableAncestor(disk, sysRoot)) return BlockDeviceKind::Removable;
    return BlockDeviceKind::Fixed;
}

}  // namespace

BlockDeviceKind blockDeviceKind(const QString& sysRoot, const QString& majorMinor,
                                const QString& deviceNode) {
    std::error_code ec;
    const fs::path root = fs::canonical(toPath(sysRoot), ec);
    if (ec) return BlockDeviceKind::Unknown;

    // Each lookup must name an entry inside its folder, never the folder itself.
    const auto entryOf = [&](const char* folder, const fs::path& name) {
        std::error_code lookupError;
        if (name.empty() || !name.has_filename()) return fs::path();
        const fs::path found = fs::canonical(root / folder / name.filename(), lookupError);
        return lookupError ? fs::path() : found;
    };
    fs::path device = entryOf("dev/block", toPath(majorMinor));
    if (device.empty() && deviceNode.startsWith("/dev/"))
        device = entryOf("class/block", toPath(deviceNode));
    if (device.empty()) return BlockDeviceKind::Unknown;
    return kindOf(device, root, 0);
}

}  // namespace pictavo
