#pragma once

#include "Base/Result.h"
#include "Core/Appearance/Tint.h"
#include "Core/Permissions/PermissionState.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Platform {
class PermissionProbe;
}

namespace Core {

// The seven system permissions the program may ask for, each only when a
// feature needs it. The order of the kinds is the order of every list shown.
class TessaryPermission {
public:
    enum Kind { accessibility, screenRecording, automation, location, contacts, camera, fullDiskAccess };

    constexpr TessaryPermission(Kind kind) : m_kind(kind) {}

    static const QList<TessaryPermission>& allCases();
    static std::optional<TessaryPermission> fromRawValue(const QString& rawValue);

    Kind kind() const { return m_kind; }
    // The case name.
    QString rawValue() const;
    QString title() const;
    QString symbol() const;
    Tint tint() const;
    // The anchor of its Privacy & Security page.
    QString anchor() const;
    // What it is used for, shown under its title.
    QString explanation() const;
    QString systemSettingsAddress() const;

    // The state as the system reports it now, never prompting.
    // `promptedThisSession`: the program already requested it in this run.
    PermissionState currentState(bool promptedThisSession, Platform::PermissionProbe& probe) const;

    // Asks for the permission: the system's prompt where there is one, else
    // its settings page. `completion` runs on the GUI thread, at once or after
    // the person's answer. `screenRecordingAsked` hears whether screen
    // pictures are permitted after a Screen Recording request. The failure
    // says why no settings page opened, if one was to open.
    Base::Result<void> request(Platform::PermissionProbe& probe, std::function<void()> completion,
                               const std::function<void(bool isPermitted)>& screenRecordingAsked = {}) const;

    // The failure says why nothing opened, if the system says so.
    Base::Result<void> openSystemSettings(Platform::PermissionProbe& probe) const;

    bool operator==(const TessaryPermission&) const = default;

private:
    Kind m_kind;
};

inline size_t qHash(TessaryPermission permission, size_t seed = 0)
{
    return size_t(permission.kind()) ^ seed;
}

} // namespace Core
