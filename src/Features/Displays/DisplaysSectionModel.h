#pragma once

#include "Features/Displays/Display.h"

#include <QList>
#include <QString>

namespace Features::Displays {

// What the panel's Displays section shows, worked out from the published
// displays: each row's level and mark, which buttons and cards appear, and
// the monitor speakers' symbol.
class DisplaysSectionModel {
public:
    // "46%" for 0.456; "—" while the level is unknown.
    static QString levelText(const Display& display);
    // "· Software", "· Locked", or nothing.
    static QString controlMark(Display::Control control);
    static bool sliderEnabled(const Display& display);
    // Only with a driver that can switch outputs and two or more displays.
    static bool showsPowerButton(bool driverAvailable, int displayCount)
    {
        return driverAvailable && displayCount >= 2;
    }
    static bool showsSoftwareCard(const QList<Display>& displays);
    // "speaker.slash" under 0.01, "speaker.wave.1" under 0.5, else "speaker.wave.2".
    static QString speakerSymbol(double level);
    static QString speakerText(double level);
};

} // namespace Features::Displays
