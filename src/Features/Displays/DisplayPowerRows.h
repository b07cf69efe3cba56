#pragma once

#include "Features/Displays/DisplayPowerService.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace Features::Displays {

// Switching displays off and back on from the palette: nothing where
// outputs cannot be switched; else "all back on", and a row per lit display
// only while two or more are lit, since the last is never switched off.
class DisplayPowerRows {
public:
    struct Runs {
        std::function<void()> turnAllOn = {};
        std::function<void(const DisplayPowerService::Screen&)> turnOff = {};
    };

    static QList<Shell::Action> rows(bool available, const QStringList& offNames,
                                     const QList<DisplayPowerService::Screen>& lit, const Runs& runs);
};

} // namespace Features::Displays
