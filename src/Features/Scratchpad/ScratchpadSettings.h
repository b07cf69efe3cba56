#pragma once

#include "Core/Settings/Setting.h"

#include <QList>
#include <QString>

namespace Features::Scratchpad {

// The scratchpad's keys, declared once.
class ScratchpadSettings {
public:
    // The global shortcut that shows or closes the window, read and written
    // as every one is (Defaults::shortcut).
    static inline const QString shortcut = QStringLiteral("scratchpad.shortcut");

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::Scratchpad
