#include "Shell/Panel/PanelSettingsModel.h"

#include "Core/Settings/Defaults.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelReopenRule.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Panel/PanelSectionStore.h"
#include "Shell/ServiceDemand/ServiceDemand.h"

#include <algorithm>

namespace Shell {

PanelSettingsModel::PanelSettingsModel(Core::Defaults& defaults, MainPanelModel& panel, PanelSectionStore& store,
                                       std::function<void()> reconcile, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_panel(panel)
    , m_store(store)
    , m_reconcile(std::move(reconcile))
{
    reread();
    connect(&m_store, &PanelSectionStore::didChange, this, &PanelSettingsModel::reread);
}

bool PanelSettingsModel::showsSlider(PanelSlider slider) const
{
    return slider == PanelSlider::display ? m_showsDisplaySlider : m_showsSoundSlider;
}

void PanelSettingsModel::setSections(const QList<Core::PanelSectionPreference>& sections)
{
    if (sections == m_sections)
        return;
    m_sections = sections;
    emit changed();
    m_store.setSections(sections, m_reconcile);
}

// Another window may have changed the list since this one read it: an edit
// starts from the list as stored now, so that change is kept.
void PanelSettingsModel::moveSection(Core::PanelSection section, int by)
{
    takeStoredSections();
    const auto found = std::find_if(m_sections.cbegin(), m_sections.cend(),
                                    [section](const Core::PanelSectionPreference& entry) { return entry.section == section; });
    const qsizetype index = found - m_sections.cbegin();
    const qsizetype target = index + by;
    if (found == m_sections.cend() || target < 0 || target >= m_sections.size())
        return;
    QList<Core::PanelSectionPreference> moved = m_sections;
    moved.swapItemsAt(index, target);
    setSections(moved);
}

void PanelSettingsModel::setSection(Core::PanelSection section, bool enabled)
{
    takeStoredSections();
    setSections(Core::PanelSectionPreference::setting(section, enabled, m_sections));
}

void PanelSettingsModel::takeStoredSections()
{
    const QList<Core::PanelSectionPreference> stored = m_defaults.panelSections();
    if (stored == m_sections)
        return;
    m_sections = stored;
    emit changed();
}

void PanelSettingsModel::setReopen(PanelReopen reopen)
{
    if (reopen == m_reopen)
        return;
    m_reopen = reopen;
    PanelReopenRule::write(m_defaults, reopen);
    emit changed();
}

void PanelSettingsModel::setSlider(PanelSlider slider, bool shown)
{
    if (showsSlider(slider) == shown)
        return;
    (slider == PanelSlider::display ? m_showsDisplaySlider : m_showsSoundSlider) = shown;
    emit changed();
    m_store.setSlider(slider, shown);
}

bool PanelSettingsModel::isAvailable(Core::PanelSection section) const
{
    return m_panel.availability().canServe(section);
}

PanelSectionDescriptions PanelSettingsModel::descriptions() const
{
    return PanelSectionDescriptions(m_panel.availability().contributions());
}

int PanelSettingsModel::enabledSectionCount() const
{
    return int(std::count_if(m_sections.cbegin(), m_sections.cend(), [this](const Core::PanelSectionPreference& entry) {
        return entry.isEnabled && isAvailable(entry.section);
    }));
}

QString PanelSettingsModel::keptRunningLine(Core::PanelSection section) const
{
    ServiceDemandInputs inputs;
    inputs.sections = {section};
    // What only the features know, as the demand reads it.
    for (const Contributions::Service& service : m_panel.availability().contributions().services()) {
        if (service.demandInput)
            service.demandInput(inputs);
    }
    return ServiceDemand::keptRunningLine(section, inputs);
}

QString PanelSettingsModel::reopenLabel(PanelReopen reopen)
{
    switch (reopen) {
    case PanelReopen::home: return QStringLiteral("The home page");
    case PanelReopen::briefly: return QStringLiteral("Where I left it, for a minute");
    case PanelReopen::always: return QStringLiteral("Where I left it");
    }
    return {};
}

QString PanelSettingsModel::unavailableCaption(Core::PanelSection section)
{
    switch (section) {
    case Core::PanelSection::containers: return QStringLiteral("Needs Docker installed");
    default: return QStringLiteral("Not available on this computer");
    }
}

QString PanelSettingsModel::sectionsFooter(int enabled, int total)
{
    return QString::number(enabled) + QStringLiteral(" of ") + QString::number(total)
           + QStringLiteral(" switched on. A section that is off is not just hidden: nothing behind it runs, so it "
                            "costs no polling, no disk reads and no audio taps. The arrows change the order of the "
                            "sections in the panel. On the panel itself, drag a tile to move it, or right-click it to "
                            "hide it.");
}

void PanelSettingsModel::reread()
{
    // Assigned directly, not through the setters, so nothing read back is
    // stored or posted again.
    bool differs = false;
    const auto assign = [&differs](auto& field, const auto& value) {
        if (field == value)
            return;
        field = value;
        differs = true;
    };
    assign(m_sections, m_defaults.panelSections());
    assign(m_reopen, PanelReopenRule::read(m_defaults));
    assign(m_showsDisplaySlider, m_defaults.panelShowsDisplaySlider());
    assign(m_showsSoundSlider, m_defaults.panelShowsSoundSlider());
    if (differs)
        emit changed();
}

} // namespace Shell
