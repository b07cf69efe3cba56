#pragma once

#include <QString>

#include <cstdint>

namespace Features::Palette {

// Unix permission bits, setuid (04000), setgid (02000) and sticky (01000)
// included; only the low twelve bits are read.
struct FileMode {
    uint16_t bits = 0;

    // Nine ls-style characters without the file-type letter: "rwsr-xr-x".
    QString symbolic() const;
    // "Owner can read and write; group can read; others can read".
    QString explanation() const;

    bool operator==(const FileMode&) const = default;
};

} // namespace Features::Palette
