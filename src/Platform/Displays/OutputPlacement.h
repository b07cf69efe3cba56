#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace Platform {

// Where an output was before it was switched off: enough to switch it on
// again in the same place, also after a crash, when it is found again by its
// connector and display.
struct OutputPlacement {
    uint32_t output = 0;
    QString connector;
    QString key;
    QString name;
    bool isBuiltIn = false;
    uint32_t crtc = 0;
    uint32_t mode = 0;
    int x = 0;
    int y = 0;
    uint16_t rotation = 1;

    QJsonObject toJson() const;
    // None when the connector is missing.
    static std::optional<OutputPlacement> fromJson(const QJsonObject& json);
    bool operator==(const OutputPlacement&) const = default;
};

} // namespace Platform
