#pragma once

#include "Core/Permissions/PermissionState.h"

#include <QList>
#include <QString>

namespace Platform {
class PermissionProbe;
}

namespace Core {

// An application this program sends commands to, and what for.
struct AutomationTarget {
    QString desktopID;
    QString name;
    QString use;

    bool operator==(const AutomationTarget&) const = default;

    // Every target, in the order shown.
    static const QList<AutomationTarget>& all();

    // Whether this program may control the application, without asking the
    // person. May wait for the application: never call it on the GUI thread.
    static PermissionState state(const QString& desktopID, Platform::PermissionProbe& probe);
};

} // namespace Core
