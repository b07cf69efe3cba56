#include "Features/Scratchpad/UI/ScratchpadFeature.h"

#include "Core/FileSearch/GatheringClock.h"
#include "Core/Services/CoreServices.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scratchpad/ScratchpadSettings.h"
#include "Features/Scratchpad/ScratchpadStore.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"

namespace Features::Scratchpad {

ScratchpadFeature::ScratchpadFeature(Core::Defaults& defaults)
    : m_service(std::make_unique<ScratchpadService>(ScratchpadStore::atDefaultLocation(), Core::GatheringClock::system()))
    , m_window(std::make_unique<ScratchpadWindowController>(*m_service, defaults))
{
}

ScratchpadFeature::~ScratchpadFeature() = default;

void ScratchpadFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    ScratchpadWindowController& window = *m_window;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("scratchpad"), ScratchpadSettings::declarations()});
    const auto registerShortcut = [&window, &core = context.core] { window.registerShortcut(core.shortcutRegistry()); };
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerPresentationScratchpadAndRadialMenu,
                                                   registerShortcut});
    contributions.add(Shell::Contributions::ShortcutOwner{QStringLiteral("scratchpadShortcut"), registerShortcut});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::flushScratchpad, [&window] { window.flush(); }});
}

} // namespace Features::Scratchpad
