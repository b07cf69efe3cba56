#pragma once

#include "Platform/Storage/BlockDevices.h"

#include <QByteArray>

namespace Platform {

// The kernel's per-device I/O statistics line (/sys/block/<dev>/stat).
class BlockDeviceStat {
public:
    // Sectors read and written, as bytes (the kernel counts 512-byte
    // sectors whatever the drive's own size); none when the line lacks them.
    static std::optional<BlockDevices::Counters> parse(const QByteArray& statLine);
};

} // namespace Platform
