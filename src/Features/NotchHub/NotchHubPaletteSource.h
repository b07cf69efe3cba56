#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Core {
class SettingsRules;
}

namespace Features::NotchHub {

// The palette's notch hub row: shows or hides the pill. The row keeps the
// switch as it read when the palette opened; running it stores the opposite
// and applies it.
class NotchHubPaletteSource : public Shell::PaletteSource {
public:
    static inline const QString rowID = QStringLiteral("notchHub.toggle");

    NotchHubPaletteSource(Core::SettingsRules& rules, std::function<void()> apply);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    Core::SettingsRules& m_rules;
    std::function<void()> m_apply;
};

} // namespace Features::NotchHub
