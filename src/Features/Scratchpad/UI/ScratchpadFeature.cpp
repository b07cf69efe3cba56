#include "Features/Scratchpad/UI/ScratchpadFeature.h"

#include "Core/FileSearch/GatheringClock.h"
#include "Core/Services/CoreServices.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scratchpad/ScratchpadSettings.h"
#include "Features/Scratchpad/ScratchpadStore.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteActionIDs.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/SettingsGroup.h"

#include <QPushButton>

namespace Features::Scratchpad {

ScratchpadFeature::ScratchpadFeature(Core::Defaults& defaults)
    : m_service(std::make_unique<ScratchpadService>(ScratchpadStore::atDefaultLocation(), Core::GatheringClock::system()))
    , m_window(std::make_unique<ScratchpadWindowController>(*m_service, defaults))
    , m_defaults(defaults)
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
    contributions.add(Shell::Contributions::HubPlace{QString::fromLatin1(Shell::PaletteActionIDs::toolScratchpad),
                                                     [&window] { window.show(); }});
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::shelf,
        .position = 10,
        .labels = {QStringLiteral("Open the scratchpad"), QStringLiteral("Scratchpad")},
        .make = [this, &contributions, &registry = context.core.shortcutRegistry(), &window]() -> QWidget* {
            auto* group = new UI::SettingsGroup(QStringLiteral("Scratchpad"));
            if (const UI::KeyedRecorder record = UI::keyedRecorder(m_recorder, m_defaults, contributions, registry))
                group->addRow(QStringLiteral("Open the scratchpad"),
                              record(group, ScratchpadSettings::shortcut, QStringLiteral("scratchpadShortcut"), {}));
            QPushButton* open = group->addButton(QStringLiteral("Open Scratchpad…"));
            QObject::connect(open, &QPushButton::clicked, group, [&window] { window.show(); });
            group->setFooter(QStringLiteral(
                "Notes in tabs with a Markdown preview, saved as you type and kept only on this computer."));
            return group;
        },
    });
}

} // namespace Features::Scratchpad
