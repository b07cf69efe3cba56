#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace Features::Disks {

// A drive's own SMART report, and the two texts every place that shows drive
// health uses.
struct DiskHealth {
    enum class Source { nvme, ata };

    Source source = Source::nvme;
    // NVMe: the critical-warning bits; ATA: non-zero when the drive failed its
    // own check.
    std::uint8_t criticalWarning = 0;
    std::optional<qint64> percentageUsed;
    std::optional<qint64> availableSpare;
    std::optional<qint64> availableSpareThreshold;
    std::optional<double> temperatureCelsius;
    std::optional<qint64> powerOnHours;
    std::optional<qint64> unsafeShutdowns;
    std::optional<qint64> mediaErrors;

    bool operator==(const DiskHealth&) const = default;

    // The first problem found, or none.
    std::optional<QString> concern() const;
    // Wear, temperature, hours and counts, each only when reported.
    QStringList details() const;
};

} // namespace Features::Disks
