#pragma once

#include <cstdint>
#include <vector>

namespace Features::QRCode {

// A code's modules without the quiet zone: `size` a side (21 to 177), row by
// row from the top, each row from the left; 1 is dark, 0 light.
struct QRMatrix {
    int size = 0;
    std::vector<std::uint8_t> modules;

    bool dark(int row, int column) const
    {
        return modules[std::size_t(row) * std::size_t(size) + std::size_t(column)] != 0;
    }
    bool operator==(const QRMatrix&) const = default;
};

} // namespace Features::QRCode
