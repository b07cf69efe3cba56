#include "Shell/Onboarding/PresetPlan.h"

namespace Shell {

PresetPlan PresetPlan::make(const SetupPreset& preset, const PresetSetup& setup)
{
    PresetPlan plan{preset, {}, {}, {}, {}, {}, setup.sectionNotes, setup.controlNotes};
    for (const Core::PanelSectionPreference& entry : setup.sections) {
        bool enabled = entry.isEnabled;
        if (!setup.unavailable.contains(entry.section)) {
            enabled = preset.sections.contains(entry.section);
            if (enabled && !entry.isEnabled)
                plan.sectionsOn.append(entry.section);
            if (!enabled && entry.isEnabled)
                plan.sectionsOff.append(entry.section);
        }
        plan.sections.append({entry.section, enabled});
    }
    for (PresetControl control : allPresetControls) {
        const auto wanted = preset.controls.constFind(control);
        if (wanted == preset.controls.cend())
            continue;
        const bool isOn = setup.controls.value(control, false);
        if (*wanted && !isOn)
            plan.controlsOn.append(control);
        if (!*wanted && isOn)
            plan.controlsOff.append(control);
    }
    return plan;
}

bool PresetPlan::changesNothing() const
{
    return sectionsOn.isEmpty() && sectionsOff.isEmpty() && controlsOn.isEmpty() && controlsOff.isEmpty();
}

QStringList PresetPlan::permissionNotes() const
{
    QStringList notes;
    const auto add = [&notes](const QString& note) {
        if (!note.isEmpty() && !notes.contains(note))
            notes.append(note);
    };
    for (Core::PanelSection section : sectionsOn)
        add(sectionNotes.value(section));
    for (PresetControl control : controlsOn)
        add(controlNotes.value(control));
    return notes;
}

} // namespace Shell
