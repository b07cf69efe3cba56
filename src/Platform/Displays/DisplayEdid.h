#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace Platform {

// What a display says about itself in the first block of its EDID: who made
// it, which model, which unit, and the name it gives itself.
struct DisplayEdid {
    // The manufacturer's id as the 16 bits it is stored in, and as its
    // three letters ("DEL").
    uint16_t vendor = 0;
    QString vendorLetters;
    uint16_t product = 0;
    uint32_t serial = 0;
    // The monitor name descriptor; empty when there is none.
    QString name;

    // None unless the block starts with the EDID header and is whole.
    static std::optional<DisplayEdid> parse(QByteArrayView bytes);

    // The display across plugs and launches: vendor, "-", product, then "s"
    // and the serial number, or "u" and `unit` when the serial is 0.
    QString key(const QString& unit) const;
    bool operator==(const DisplayEdid&) const = default;
};

} // namespace Platform
