#pragma once

#include "Features/SystemMonitor/MonitorTint.h"

#include <QColor>

class QPalette;

namespace Features::SystemMonitor {

// The System page's named colours on a palette.
class SystemCardColours {
public:
    static QColor of(MonitorTint tint, const QPalette& palette);
};

} // namespace Features::SystemMonitor
