#pragma once

#include <QString>

#include <optional>

namespace Platform {

// The drives behind block devices, by kernel name ("sda1", "nvme0n1p2").
class BlockDevices {
public:
    // Bytes moved by the drive since it attached.
    struct Counters {
        qint64 read = 0;
        qint64 written = 0;
        bool operator==(const Counters&) const = default;
    };

    virtual ~BlockDevices() = default;

    // The whole drive's running totals; none when they cannot be read.
    virtual std::optional<Counters> counters(const QString& deviceName) = 0;
    // The whole drive a partition lies on ("sda" for "sda1"); a name that is
    // no partition is its own drive.
    virtual QString driveName(const QString& deviceName) = 0;
    // Whether the drive behind a file system's device number (stat's
    // st_dev) spins; none when the system does not say.
    virtual std::optional<bool> isRotational(quint64 device)
    {
        (void)device;
        return std::nullopt;
    }
};

} // namespace Platform
