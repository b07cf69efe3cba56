#include "Shell/Panel/PanelCustomiser.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Panel/PanelSectionStore.h"

namespace Shell {

const QString PanelCustomiser::hiddenSymbol = QStringLiteral("eye.slash");

PanelCustomiser::PanelCustomiser(Core::Defaults& defaults, MainPanelModel& model, PanelSectionStore& store,
                                 Hooks hooks)
    : m_defaults(defaults)
    , m_model(model)
    , m_store(store)
    , m_hooks(std::move(hooks))
{
}

void PanelCustomiser::reorder(const QList<Core::PanelSection>& shown)
{
    storeIfChanged(Core::PanelSectionPreference::reordered(m_defaults.panelSections(), shown,
                                                           m_model.availability().unavailable()));
}

void PanelCustomiser::move(Core::PanelSection section, PanelTileMove move)
{
    storeIfChanged(Core::PanelSectionPreference::moving(section, PanelTileMoves::step(move), m_defaults.panelSections(),
                                                        m_model.availability().unavailable()));
}

void PanelCustomiser::hide(Core::PanelSection section)
{
    store(Core::PanelSectionPreference::setting(section, false, m_defaults.panelSections()));
    if (m_hooks.tell)
        m_hooks.tell(hiddenMessage(section), hiddenSymbol);
}

QString PanelCustomiser::hiddenMessage(Core::PanelSection section) const
{
    return PanelSectionDescriptions(m_model.availability().contributions()).title(section)
        + QStringLiteral(" hidden. Show it again in Settings, Sections.");
}

void PanelCustomiser::storeIfChanged(const QList<Core::PanelSectionPreference>& sections)
{
    if (sections != m_defaults.panelSections())
        store(sections);
}

void PanelCustomiser::store(const QList<Core::PanelSectionPreference>& sections)
{
    m_store.setSections(sections, m_hooks.reconcile);
}

} // namespace Shell
