#include "Features/WhatsNew/UI/WhatsNewFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/WhatsNew/UI/WhatsNewWindowController.h"
#include "Features/WhatsNew/WhatsNewBuild.h"
#include "Features/WhatsNew/WhatsNewGreeting.h"
#include "Features/WhatsNew/WhatsNewModel.h"
#include "Features/WhatsNew/WhatsNewPaletteRow.h"
#include "Features/WhatsNew/WhatsNewSettings.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "UI/FeatureContext.h"

namespace Features::WhatsNew {

WhatsNewFeature::WhatsNewFeature() = default;

WhatsNewFeature::~WhatsNewFeature() = default;

void WhatsNewFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    m_window = std::make_unique<WhatsNewWindowController>(contributions, context.windowRoom);
    m_greeting = std::make_unique<WhatsNewGreeting>(
        context.defaults.rules(),
        WhatsNewGreeting::Sources{
            WhatsNewBuild::current(),
            [] { return ReleaseNotesFile::bundled(); },
            [&defaults = context.defaults, &contributions] {
                QSet<QString> tags;
                for (Core::PanelSection section : Shell::PanelSectionAvailability(defaults, contributions).available())
                    tags.insert(Core::nameOf(section));
                return tags;
            },
        });
    contributions.add(Shell::Contributions::Settings{QStringLiteral("whatsNew"), WhatsNewSettings::declarations()});
    contributions.add(Shell::Contributions::Greeting{
        {},
        [this](bool freshInstall) {
            m_greeting->atLaunch(freshInstall,
                                 [this](std::unique_ptr<WhatsNewModel> model) { m_window->show(std::move(model)); });
        },
    });
    contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.whatsNew"), [this] { showCurrent(); }});
    m_paletteRow = std::make_unique<Shell::PaletteRowsSource>([this] { return Shell::PaletteSource::Rows{WhatsNewPaletteRow::row([this] { showCurrent(); })}; });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::presets, m_paletteRow.get()});
}

void WhatsNewFeature::showCurrent()
{
    if (std::unique_ptr<WhatsNewModel> model = m_greeting->current())
        m_window->show(std::move(model));
}

} // namespace Features::WhatsNew
