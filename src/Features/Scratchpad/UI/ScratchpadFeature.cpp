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
#include "Shell/Palette/PaletteActionIDs.h"
#include "Shell/Palette/PaletteGroup.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "UI/Settings/ShortcutRecorders.h"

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
    m_recorders = &context.shortcutRecorders;
    m_window->setRoom(context.windowRoom);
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
            if (const UI::KeyedRecorder record = UI::keyedRecorder(m_recorders->maker(), m_defaults, contributions, registry))
                group->addRow(QStringLiteral("Open the scratchpad"),
                              record(group, ScratchpadSettings::shortcut, QStringLiteral("scratchpadShortcut"), {}));
            QPushButton* open = group->addButton(QStringLiteral("Open Scratchpad…"));
            QObject::connect(open, &QPushButton::clicked, group, [&window] { window.show(); });
            group->setFooter(QStringLiteral(
                "Notes in tabs with a Markdown preview, saved as you type and kept only on this computer."));
            return group;
        },
    });
    // The palette's first family opens the window, or a new empty note in it.
    m_navigationRows = std::make_unique<Shell::PaletteRowsSource>([&window, &notes = *m_service] {
        const QString group = QString::fromLatin1(Shell::PaletteGroup::ownWindows);
        return Shell::PaletteSource::Rows{
            Shell::ActionFields{
                .id = QString::fromLatin1(Shell::PaletteActionIDs::windowScratchpad),
                .title = QStringLiteral("Open Scratchpad"),
                .symbol = QStringLiteral("note.text"),
                .group = group,
                .run = [&window] { window.show(); },
                .keywords = {"notes", "note", "jot", "scratch", "markdown", "write", "open", "window"},
            },
            Shell::ActionFields{
                .id = QStringLiteral("window.scratchpad.new"),
                .title = QStringLiteral("New scratch note"),
                .symbol = QStringLiteral("square.and.pencil"),
                .group = group,
                .run = [&window, &notes] {
                    notes.add();
                    window.show();
                },
                .keywords = {"note", "jot", "scratch", "new note", "open", "window"},
            },
        };
    });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::navigation, m_navigationRows.get()});
}

} // namespace Features::Scratchpad
