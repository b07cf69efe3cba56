#include "Features/Clipboard/UI/ClipboardPanelFeature.h"

#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Clipboard/ClipboardFeature.h"
#include "Features/Clipboard/ClipboardServices.h"
#include "Features/Clipboard/UI/ClipboardPanelController.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"

#include <QWidget>

namespace Features::Clipboard {

ClipboardPanelController& ClipboardPanelFeature::sharedController(ClipboardServices& services)
{
    // Kept for the life of the process: its window must not outlive the
    // application object in a static's destructor.
    static auto* controller = new ClipboardPanelController(ClipboardPanelController::Collaborators{
        services.history(),
        services.paster(),
        Platform::Backends::current().permissions().permissionProbe(),
        Platform::Backends::current().desktop().frontmostApplication(),
        services.settings().defaults(),
        &Platform::Backends::current().input().hotKeys(),
    });
    return *controller;
}

void ClipboardPanelFeature::registerWith(Shell::Contributions& contributions, ClipboardServices& services)
{
    ClipboardFeature::registerWith(contributions, services, [&services] {
        ClipboardPanelController& panel = sharedController(services);
        panel.show(Platform::Backends::current().desktop().frontmostApplication().activeWindow());
    });
    const auto registerShortcut = [&services] { sharedController(services).registerShortcut(Core::ShortcutRegistry::shared()); };
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerPanelShortcuts, registerShortcut});
    contributions.add(Shell::Contributions::ShortcutOwner{QStringLiteral("clipboardPanelShortcut"), registerShortcut});
}

} // namespace Features::Clipboard
