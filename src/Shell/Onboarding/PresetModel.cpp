#include "Shell/Onboarding/PresetModel.h"

#include "Base/Log/Log.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/PanelSettingsModel.h"

namespace Shell {

PresetModel::PresetModel(PanelSettingsModel& panel, const Contributions& contributions)
    : m_panel(panel)
    , m_contributions(contributions)
{
}

QHash<PresetControl, bool> PresetModel::controlStates() const
{
    QHash<PresetControl, bool> states;
    for (PresetControl control : allPresetControls)
        states.insert(control, false);
    for (const Contributions::PresetSwitch& entry : m_contributions.presetSwitches()) {
        if (entry.isOn)
            states.insert(entry.control, entry.isOn());
    }
    return states;
}

PanelSectionDescriptions PresetModel::descriptions() const
{
    return PanelSectionDescriptions(m_contributions);
}

PresetPlan PresetModel::plan(const SetupPreset& preset) const
{
    PresetSetup setup;
    setup.sections = m_panel.sections();
    setup.controls = controlStates();
    for (const Core::PanelSectionPreference& entry : setup.sections) {
        if (!m_panel.isAvailable(entry.section))
            setup.unavailable.insert(entry.section);
    }
    for (const Contributions::PanelSection& entry : m_contributions.panelSections()) {
        if (!entry.permissionNote.isEmpty())
            setup.sectionNotes.insert(entry.section, entry.permissionNote);
    }
    for (const Contributions::PresetSwitch& entry : m_contributions.presetSwitches()) {
        if (!entry.permissionNote.isEmpty())
            setup.controlNotes.insert(entry.control, entry.permissionNote);
    }
    return PresetPlan::make(preset, setup);
}

void PresetModel::apply(const PresetPlan& plan)
{
    if (plan.sections != m_panel.sections())
        m_panel.setSections(plan.sections);
    for (PresetControl control : plan.controlsOn)
        setControl(control, true);
    for (PresetControl control : plan.controlsOff)
        setControl(control, false);
    Base::Log::settings().notice("Applied the {} preset: {} sections on, {} off", Base::pub(plan.id()),
                                 qint64(plan.sectionsOn.size()), qint64(plan.sectionsOff.size()));
}

void PresetModel::setControl(PresetControl control, bool on)
{
    for (const Contributions::PresetSwitch& entry : m_contributions.presetSwitches()) {
        if (entry.control == control && entry.setOn)
            entry.setOn(on);
    }
}

} // namespace Shell
