#pragma once

#include "Core/Permissions/PermissionState.h"

#include <QList>
#include <QString>

#include <optional>

namespace Platform {
class PermissionProbe;
}

namespace Core {

// A program of the desktop that a feature asks for one thing, known by the
// name it owns on the session bus (or the system bus), and what it is for.
struct DesktopService {
    QString busName;
    bool systemBus = false;
    QString name;
    QString use;

    bool operator==(const DesktopService&) const = default;

    // Every one, in the order shown.
    static const QList<DesktopService>& all();

    // Allowed while it runs, not allowed while it does not, unknown when the
    // bus cannot be reached. May wait for the bus: never on the GUI thread.
    static PermissionState state(const DesktopService& service, Platform::PermissionProbe& probe);
    // That state in a word or two: "Running", "Not running", else its reason
    // ("No system bus", "Checking").
    static QString stateText(const PermissionState& state);
    // The one listed under that bus name.
    static std::optional<DesktopService> withBusName(const QString& busName);
};

} // namespace Core
