#pragma once

#include "Features/Input/Sources/InputSource.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>
#include <optional>

namespace Features::Input {

// The palette's input rows: switching off every input change at once, and
// one row per keyboard input source to switch to while there are two or more.
class InputPaletteRows {
public:
    static Shell::Action turnOffAll(bool anyOn, std::function<void()> turnOff);
    static QList<Shell::Action> sourceRows(const QList<InputSource>& enabled, const std::optional<InputSource>& current,
                                           std::function<void(const QString& id)> select);
};

} // namespace Features::Input
