#include "Shell/Contributions.h"

#include "Shell/Settings/SettingsPanes.h"

#include <algorithm>

namespace Shell {

namespace {

template <typename Entry, typename Key>
const Entry* contributedEntry(const QList<Entry>& entries, Key Entry::*field, Key key)
{
    const auto found = std::find_if(entries.cbegin(), entries.cend(), [&](const Entry& entry) { return entry.*field == key; });
    return found == entries.cend() ? nullptr : &*found;
}

} // namespace

const Contributions::Service* Contributions::service(BackgroundService service) const
{
    return contributedEntry(m_services, &Service::service, service);
}

const Contributions::Page* Contributions::page(MainDestination destination) const
{
    return contributedEntry(m_pages, &Page::destination, destination);
}

QList<Contributions::PageCard> Contributions::pageCards(MainDestination page) const
{
    QList<PageCard> cards;
    for (const PageCard& card : m_pageCards) {
        if (card.page == page)
            cards.append(card);
    }
    return cards;
}

const Contributions::PanelSection* Contributions::panelSection(Core::PanelSection section) const
{
    return contributedEntry(m_panelSections, &PanelSection::section, section);
}

bool Contributions::canServe(Core::PanelSection section) const
{
    const PanelSection* contributed = panelSection(section);
    return !contributed || !contributed->isAvailable || contributed->isAvailable();
}

const Contributions::MenuLine* Contributions::menuLine(StatusMenuAction action) const
{
    return contributedEntry(m_menuLines, &MenuLine::action, action);
}

const Contributions::HubPlace* Contributions::hubPlace(const QString& id) const
{
    return contributedEntry(m_hubPlaces, &HubPlace::id, id);
}

const Contributions::SettingsPane* Contributions::settingsPane(Shell::SettingsPane pane) const
{
    return contributedEntry(m_settingsPanes, &SettingsPane::pane, pane);
}

QList<Contributions::SettingsPane> Contributions::settingsPanes() const
{
    QList<SettingsPane> panes;
    for (Shell::SettingsPane pane : SettingsPanes::sidebarOrder()) {
        if (const SettingsPane* contributed = settingsPane(pane))
            panes.append(*contributed);
    }
    return panes;
}

QList<PaletteActionSummary> Contributions::paletteActionCatalogue() const
{
    QList<PaletteActionSummary> actions;
    for (const PaletteActions& contributed : m_paletteActions) {
        if (contributed.list)
            actions.append(contributed.list());
    }
    return actions;
}

} // namespace Shell
