#pragma once

#include <QString>

#include <optional>

namespace Features::Alerts {

// One thing that starts on its own: an autostart entry or a systemd
// service, with the program it runs and whether it is switched on.
struct StartupItem {
    // The person's own, the computer's for every user, the system's services.
    enum class Kind { userAgent, systemAgent, systemDaemon };
    enum class Status { enabled, disabled, unknown };
    // Who can switch it: the person, administrators, or no one (the
    // distribution's own files).
    enum class Control { toggleable, systemSettings, needsRoot, protectedItem };

    QString id; // the file's path
    QString name;
    std::optional<QString> label;
    Kind kind = Kind::userAgent;
    std::optional<QString> path;
    std::optional<QString> detail; // the program, as written
    Status status = Status::enabled;
    Control control = Control::toggleable;
    std::optional<QString> developer; // the owning package

    bool operator==(const StartupItem&) const = default;
};

} // namespace Features::Alerts
