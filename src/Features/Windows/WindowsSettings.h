#pragma once

#include "Core/Settings/Setting.h"
#include "Features/Windows/WindowLayout.h"

#include <QList>

namespace Features::Windows {

// The window management keys, declared once.
class WindowsSettings {
public:
    // At most `layoutLimit` saved layouts; a stored list that does not
    // decode reads as none and is kept aside before a save replaces it.
    static const Core::Setting<QList<WindowLayout>> layouts;
    static constexpr qsizetype layoutLimit = 12;

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::Windows
