#pragma once

#include "Features/Palette/Answers/GeneratorAnswer.h"

#include <QString>

#include <cstdint>

namespace Features::Palette {

// An IPv4 address as typed, host bits included, with its prefix length
// (0 to 32; the request grammar refuses any other).
struct IPv4Network {
    uint32_t address = 0; // first octet in the most significant byte
    int prefix = 0;

    // The range, network, broadcast, hosts and masks, one line each.
    GeneratorAnswer answer() const;
    uint64_t hostCount() const;
    uint32_t firstHost() const;

    static QString dotted(uint32_t address);

    bool operator==(const IPv4Network&) const = default;
};

} // namespace Features::Palette
