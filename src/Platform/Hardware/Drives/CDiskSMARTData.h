#pragma once

#include <cstdint>

// What a drive's own SMART report says, as read; no judgement. A flag tells
// whether the field after it is valid.
struct CDiskSMARTData {
    // NVMe: the health log's critical-warning byte; ATA: 1 when the drive
    // reports a SMART threshold exceeded, else 0.
    uint8_t criticalWarning = 0;
    bool hasTemperature = false;
    double temperatureCelsius = 0;
    bool hasPercentageUsed = false; // NVMe only
    uint8_t percentageUsed = 0;     // may exceed 100
    bool hasAvailableSpare = false; // NVMe only; covers both spare fields
    uint8_t availableSpare = 0;
    uint8_t availableSpareThreshold = 0;
    bool hasPowerOnHours = false;
    uint64_t powerOnHours = 0;
    bool hasUnsafeShutdowns = false;
    uint64_t unsafeShutdowns = 0; // ATA: attribute 192
    bool hasMediaErrors = false;
    uint64_t mediaErrors = 0; // ATA: attributes 5, 197 and 198 together

    bool operator==(const CDiskSMARTData&) const = default;
};
