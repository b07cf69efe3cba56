#include "Core/Permissions/AutomationTarget.h"

#include "Base/Text/PlatformWording.h"
#include "Platform/Permissions/PermissionProbe.h"

namespace Core {

const QList<AutomationTarget>& AutomationTarget::all()
{
    static const QList<AutomationTarget> targets{
        {QStringLiteral("com.apple.systemevents"), QStringLiteral("System Events"), QStringLiteral("Switching dark mode")},
        {QStringLiteral("com.apple.finder"), Base::PlatformWording::text(QStringLiteral("Finder")),
         QStringLiteral("The selection, file actions, cut and paste, and emptying the Trash")},
        {QStringLiteral("com.apple.Terminal"), QStringLiteral("Terminal"), QStringLiteral("Opening a server")},
        {QStringLiteral("com.apple.Music"), QStringLiteral("Music"), QStringLiteral("Music controls in the palette")},
        {QStringLiteral("com.spotify.client"), QStringLiteral("Spotify"), QStringLiteral("Music controls in the palette")},
    };
    return targets;
}

PermissionState AutomationTarget::state(const QString& desktopID, Platform::PermissionProbe& probe)
{
    using Platform::AutomationConsent;
    switch (probe.automationConsent(desktopID)) {
    case AutomationConsent::allowed: return PermissionState::allowed();
    case AutomationConsent::wouldRequireConsent: return PermissionState::notAsked();
    case AutomationConsent::notPermitted: return PermissionState::notAllowed();
    case AutomationConsent::couldNotAsk: return PermissionState::unknown(QStringLiteral("Could not ask"));
    case AutomationConsent::targetNotRunning:
    case AutomationConsent::otherAnswer: break;
    }
    return PermissionState::unknown(QStringLiteral("Asked when first used"));
}

} // namespace Core
