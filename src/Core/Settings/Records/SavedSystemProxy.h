#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace Core {

// The system's web and secure web proxy settings of one network service as
// they were before the inspector pointed them at itself, kept so that they
// can be put back, also by the next launch after a crash.
struct SavedSystemProxy {
    QString service;
    bool webEnabled = false;
    QString webServer;
    uint16_t webPort = 0;
    bool secureEnabled = false;
    QString secureServer;
    uint16_t securePort = 0;
    // The desktop's own proxy switch as it was (an automatic configuration
    // included); records written before it was kept have none.
    std::optional<QString> desktop;

    bool operator==(const SavedSystemProxy&) const = default;

    QJsonObject toJson() const;
    // Nothing unless the seven settings members are present with their kinds;
    // "desktop", when present, must be text.
    static std::optional<SavedSystemProxy> fromJson(const QJsonObject& object);
};

} // namespace Core
