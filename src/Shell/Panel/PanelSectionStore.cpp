#include "Shell/Panel/PanelSectionStore.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/SettingsKeys.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Panel/MainPanelModel.h"

namespace Shell {

PanelSectionStore::PanelSectionStore(Core::Defaults& defaults, MainPanelModel& model, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_model(model)
{
}

void PanelSectionStore::setSections(const QList<Core::PanelSectionPreference>& sections,
                                    const std::function<void()>& reconcile)
{
    m_defaults.setPanelSections(sections);
    m_model.reload();
    if (reconcile)
        reconcile();
    post();
}

void PanelSectionStore::setSlider(PanelSlider slider, bool shown)
{
    const QString& key = slider == PanelSlider::display ? Core::SettingsKeys::panelShowsDisplaySlider
                                                        : Core::SettingsKeys::panelShowsSoundSlider;
    m_defaults.store().setObject(key, shown);
    m_model.reload();
    post();
}

} // namespace Shell
