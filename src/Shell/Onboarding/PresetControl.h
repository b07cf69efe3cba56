#pragma once

#include "Core/Settings/EnumNames.h"

#include <QString>

namespace Shell {

// The feature switches a setup preset may set, in the order plans list them.
enum class PresetControl { clipboardHistory, sensors };

inline constexpr PresetControl allPresetControls[] = {PresetControl::clipboardHistory, PresetControl::sensors};

// The switch's name in a preset's summary.
inline QString presetControlTitle(PresetControl control)
{
    return control == PresetControl::clipboardHistory ? QStringLiteral("Clipboard history")
                                                      : QStringLiteral("Read hardware sensors");
}

} // namespace Shell

namespace Core {
template <> struct EnumNames<Shell::PresetControl> {
    static constexpr std::array names{"clipboardHistory", "sensors"};
};
} // namespace Core
