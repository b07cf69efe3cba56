#pragma once

#include "Core/Appearance/Tint.h"
#include "Core/Permissions/PermissionState.h"

#include <QList>
#include <QString>

namespace Platform {
class PermissionProbe;
}

namespace Core {

// What Linux itself puts before some features, in the order every list
// shows them: an X11 session, access to the input devices, the camera's
// device and the desktop's services. None of them prompts: each is given or
// not, and says how it is given.
class SystemGate {
public:
    enum Kind { x11Session, inputDevices, camera, desktopServices };

    constexpr SystemGate(Kind kind) : m_kind(kind) {}

    static const QList<SystemGate>& allCases();

    Kind kind() const { return m_kind; }
    QString rawValue() const;
    QString title() const;
    QString symbol() const;
    Tint tint() const;
    // What it is needed for, shown under its title.
    QString explanation() const;
    // How the person gives it while it is not given; `helper` is the path of
    // tessary-grant-input-access. Empty for the desktop's services, whose
    // programs each say so themselves.
    QString fix(const QString& helper) const;

    // As the system has it now; the desktop's services have one state each
    // (DesktopService) and read "unknown" here.
    PermissionState currentState(Platform::PermissionProbe& probe) const;

    bool operator==(const SystemGate&) const = default;

private:
    Kind m_kind;
};

inline size_t qHash(SystemGate gate, size_t seed = 0)
{
    return size_t(gate.kind()) ^ seed;
}

} // namespace Core
