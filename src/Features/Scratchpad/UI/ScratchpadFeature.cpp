#include "Features/Scratchpad/UI/ScratchpadFeature.h"

#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Shell/Contributions.h"

namespace Features::Scratchpad {

void ScratchpadFeature::registerWith(Shell::Contributions& contributions, ScratchpadWindowController& controller)
{
    const auto registerShortcut = [&controller] { controller.registerShortcut(Core::ShortcutRegistry::shared()); };
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerPresentationScratchpadAndRadialMenu,
                                                   registerShortcut});
    contributions.add(Shell::Contributions::ShortcutOwner{QStringLiteral("scratchpadShortcut"), registerShortcut});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::flushScratchpad, [&controller] {
                                                         controller.flush();
                                                     }});
}

} // namespace Features::Scratchpad
