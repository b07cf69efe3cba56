#include "Shell/Contributions.h"

#include <algorithm>
#include <tuple>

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

QList<Contributions::SectionCard> Contributions::sectionCards(Core::PanelSection section) const
{
    QList<SectionCard> cards;
    for (const SectionCard& card : m_sectionCards) {
        if (card.section == section)
            cards.append(card);
    }
    return cards;
}

const Contributions::AutomationStep* Contributions::automationStep(AutomationStepKind kind) const
{
    return contributedEntry(m_automationSteps, &AutomationStep::kind, kind);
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
    QList<SettingsPane> panes = m_settingsPanes;
    std::stable_sort(panes.begin(), panes.end(), [](const SettingsPane& a, const SettingsPane& b) {
        return std::tuple(a.group, a.position, a.pane) < std::tuple(b.group, b.position, b.pane);
    });
    return panes;
}

QList<Contributions::SettingsSection> Contributions::settingsSections(Shell::SettingsPane pane) const
{
    QList<SettingsSection> sections;
    for (const SettingsSection& section : m_settingsSections) {
        if (section.pane == pane)
            sections.append(section);
    }
    std::stable_sort(sections.begin(), sections.end(),
                     [](const SettingsSection& a, const SettingsSection& b) { return a.position < b.position; });
    return sections;
}

QList<ActionAlternate> Contributions::fileVerbs(const QStringList& paths) const
{
    QList<const FileVerbs*> bySlot;
    for (const FileVerbs& entry : m_fileVerbs)
        bySlot.append(&entry);
    std::stable_sort(bySlot.begin(), bySlot.end(),
                     [](const FileVerbs* a, const FileVerbs* b) { return a->slot < b->slot; });
    QList<ActionAlternate> verbs;
    for (const FileVerbs* entry : std::as_const(bySlot))
        if (entry->make)
            verbs += entry->make(paths);
    return verbs;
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
