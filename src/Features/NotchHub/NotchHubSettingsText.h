#pragma once

#include "Features/NotchHub/NotchSpaceStatus.h"

#include <QString>
#include <QStringList>

namespace Features::NotchHub {

// The texts of the notch hub's settings section.
class NotchHubSettingsText {
public:
    static QString header() { return QStringLiteral("Notch hub"); }
    static QStringList labels();
    // The footer, with its sentence on how the pill was last kept above other
    // windows; `missing` is what this session lacks for that.
    static QString footer(const NotchSpaceStatus& status, const QStringList& missing);
};

} // namespace Features::NotchHub
