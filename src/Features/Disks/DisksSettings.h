#pragma once

#include "Core/Settings/Rules.h"

#include <QList>

namespace Features::Disks {

// The disks' keys over the one settings store.
class DisksSettings {
public:
    // Seconds between samples: 2 when absent, 0, negative or not a number,
    // else held within 1...10.
    static inline const Core::Setting<double> pollInterval{QStringLiteral("disks.pollInterval"), 2,
                                                           Core::Rules::positiveWithin(1, 10)};
    // Retired: it once turned the monitor off. The panel folds an "off" into
    // the Disks section's choice once, then sets it on again.
    static inline const Core::Setting<bool> enabled{QStringLiteral("disks.enabled"), true, Core::Rules::switchValue()};

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::Disks
