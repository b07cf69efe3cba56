#pragma once

#include "Features/Displays/Display.h"

#include <QList>

namespace Features::Displays {

// The arithmetic of brightness levels.
class DisplayLevels {
public:
    // What a DDC/CI display is sent for `level` (clamped to 0...1): the
    // maximum (100 when unknown) times the level, halves away from zero.
    static int ddcValue(double level, std::optional<int> maximum);
    // Software dimming's channel ceiling: 0.3 + 0.7 × level, so that a
    // display at 0 still shows 30 % of its light.
    static double gammaCeiling(double level);
    // One brightness step from `level`: snapped to whole multiples of
    // `step` (itself clamped to 0.01...0.5), at most 1 and never below one
    // step.
    static double stepped(double level, double step, bool up);
    // Built-in displays first, then by name without regard to case; ties
    // keep their order.
    static void sortForShowing(QList<Display>& displays);
    // The display the pointer is on, else the first listed; none when the
    // list is empty.
    static std::optional<Display> underPointer(const QList<Display>& displays, std::optional<uint32_t> pointerOn);
    // The display a slider may drive: of those with a hardware control
    // (backlight or DDC/CI) and a known level, the first built-in one, else
    // the first; none when none qualifies.
    static std::optional<Display> adjustable(const QList<Display>& displays);
    // The name shown for a display.
    static QString name(bool isBuiltIn, const QString& edidName);
};

} // namespace Features::Displays
