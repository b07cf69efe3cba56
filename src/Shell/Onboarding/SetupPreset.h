#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Shell/Onboarding/PresetControl.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace Shell {

// A named starting setup: the panel sections it wants on (every other one
// off) and the switches it sets; a switch it does not name is left alone.
struct SetupPreset {
    QString id;
    QString title;
    QString purpose;
    QString symbol;
    QSet<Core::PanelSection> sections;
    QHash<PresetControl, bool> controls;

    bool operator==(const SetupPreset&) const = default;

    static const SetupPreset& essential();
    static const SetupPreset& developer();
    static const SetupPreset& diskAndCleanup();
    static const SetupPreset& audioAndDisplays();
    static const SetupPreset& everything();
    // The five, in the order the picker shows them.
    static const QList<SetupPreset>& all();
};

} // namespace Shell
