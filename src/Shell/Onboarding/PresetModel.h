#pragma once

#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Onboarding/PresetPlan.h"

#include <QHash>

namespace Shell {

class Contributions;
class PanelSettingsModel;

// Builds preset plans against one window's panel settings and the switches
// the features bring, and carries a plan out through the same model, so
// every change is stored and announced the ordinary way. GUI thread only.
class PresetModel {
public:
    PresetModel(PanelSettingsModel& panel, const Contributions& contributions);

    // Each preset switch's state now; one no feature brings reads off.
    QHash<PresetControl, bool> controlStates() const;
    PresetPlan plan(const SetupPreset& preset) const;
    // What the plans' sections are called.
    PanelSectionDescriptions descriptions() const;
    // Writes the plan's section list when it differs from the model's, then
    // each switch it turns on or off; logs one line whatever it changed.
    void apply(const PresetPlan& plan);
    // Sets one switch through the feature that brings it.
    void setControl(PresetControl control, bool on);

private:
    PanelSettingsModel& m_panel;
    const Contributions& m_contributions;
};

} // namespace Shell
