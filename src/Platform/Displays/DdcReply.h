#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

// A display's level of one VCP feature over DDC/CI.
struct DdcLevel {
    int current = 0;
    int maximum = 0;
    bool operator==(const DdcLevel&) const = default;
};

// A display's answer to a Get VCP Feature request, as the bus reports it.
struct DdcReply {
    // The feature the answer is about.
    uint8_t code = 0;
    // The display's result code: 0 when it supports the feature.
    uint8_t result = 0;
    uint16_t maximum = 0;
    uint16_t current = 0;

    // The level, or none for an answer about another feature, one saying
    // the feature is unsupported when support is required, a maximum of 0 or
    // a current value above the maximum.
    std::optional<DdcLevel> level(uint8_t askedCode, bool requireSupported) const;
};

} // namespace Platform
