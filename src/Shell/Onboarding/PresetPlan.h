#pragma once

#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Shell/Onboarding/SetupPreset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Shell {

// What the plan is built against: the person's sections in panel order, the
// switches as they are now (one missing counts as off), the sections this
// machine cannot serve (kept as they are), and the sentences of the
// permission each feature's change brings where this system has one.
struct PresetSetup {
    QList<Core::PanelSectionPreference> sections;
    QHash<PresetControl, bool> controls;
    QSet<Core::PanelSection> unavailable;
    QHash<Core::PanelSection, QString> sectionNotes;
    QHash<PresetControl, QString> controlNotes;
};

// What applying a preset to the current setup would do: the whole new
// section list in the person's order, and what changes. A snapshot; it
// changes nothing and is applied by PresetModel.
struct PresetPlan {
    SetupPreset preset;
    QList<Core::PanelSectionPreference> sections;
    QList<Core::PanelSection> sectionsOn;
    QList<Core::PanelSection> sectionsOff;
    QList<PresetControl> controlsOn;
    QList<PresetControl> controlsOff;
    QHash<Core::PanelSection, QString> sectionNotes;
    QHash<PresetControl, QString> controlNotes;

    bool operator==(const PresetPlan&) const = default;

    static PresetPlan make(const SetupPreset& preset, const PresetSetup& setup);

    const QString& id() const { return preset.id; }
    bool changesNothing() const;
    // One sentence per permission the changes bring: sections switched on in
    // panel order, then switches; each text once.
    QStringList permissionNotes() const;
};

} // namespace Shell
