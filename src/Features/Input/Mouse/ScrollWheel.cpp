#include "Features/Input/Mouse/ScrollWheel.h"

namespace Features::Input {

namespace {

template <typename T> int signOf(T value)
{
    return (value > T(0)) - (value < T(0));
}

struct WheelAxis {
    int64_t& line;
    double& fixed;
    int64_t& point;

    void makeLinear(int lines)
    {
        int64_t newLine = 0;
        if (line != 0)
            newLine = signOf(line) * lines;
        else if (fixed != 0)
            newLine = fixed > 0 ? lines : -lines;
        else
            newLine = signOf(point) * lines;
        line = newLine;
        fixed = double(newLine);
        point = newLine * 10;
    }
};

} // namespace

bool ScrollWheel::isGesture(const Core::InputEvent& event)
{
    return event.scroll.isContinuous && (event.scroll.phase != 0 || event.scroll.momentumPhase != 0);
}

Core::InputEvent ScrollWheel::inverted(const Core::InputEvent& event)
{
    Core::InputEvent changed = event;
    Platform::ScrollFields& scroll = changed.scroll;
    scroll.lineY = -scroll.lineY;
    scroll.lineX = -scroll.lineX;
    scroll.fixedY = -scroll.fixedY;
    scroll.fixedX = -scroll.fixedX;
    scroll.pointY = -scroll.pointY;
    scroll.pointX = -scroll.pointX;
    return changed;
}

Core::InputEvent ScrollWheel::linear(const Core::InputEvent& event, int lines)
{
    Core::InputEvent changed = event;
    Platform::ScrollFields& scroll = changed.scroll;
    WheelAxis{scroll.lineY, scroll.fixedY, scroll.pointY}.makeLinear(lines);
    WheelAxis{scroll.lineX, scroll.fixedX, scroll.pointX}.makeLinear(lines);
    return changed;
}

} // namespace Features::Input
