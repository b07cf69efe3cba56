#include "Platform/Input/Evdev/TouchpadFrameCounter.h"

#include <algorithm>

namespace Platform::Linux {

namespace {

// The finger count a tool key stands for, 0 for any other key.
int toolFingers(int code)
{
    switch (code) {
    case BTN_TOOL_FINGER:
        return 1;
    case BTN_TOOL_DOUBLETAP:
        return 2;
    case BTN_TOOL_TRIPLETAP:
        return 3;
    case BTN_TOOL_QUADTAP:
        return 4;
    case BTN_TOOL_QUINTTAP:
        return 5;
    default:
        return 0;
    }
}

} // namespace

std::optional<int> TouchpadFrameCounter::feed(const input_event& kernel)
{
    if (kernel.type == EV_SYN) {
        if (kernel.code == SYN_DROPPED) {
            m_dropped = true;
            return std::nullopt;
        }
        if (kernel.code != SYN_REPORT || m_dropped)
            return std::nullopt;
        return count();
    }
    if (m_dropped)
        return std::nullopt;
    if (kernel.type == EV_KEY) {
        const int fingers = toolFingers(kernel.code);
        if (fingers > 0 && kernel.value == 1)
            m_tool = fingers;
        else if (fingers > 0 && kernel.value == 0 && m_tool == fingers)
            m_tool = 0;
    } else if (kernel.type == EV_ABS && kernel.code == ABS_MT_SLOT) {
        m_slot = kernel.value;
    } else if (kernel.type == EV_ABS && kernel.code == ABS_MT_TRACKING_ID && m_slot >= 0 && m_slot < slotCount) {
        m_tracking[size_t(m_slot)] = kernel.value < 0 ? -1 : kernel.value;
    }
    return std::nullopt;
}

void TouchpadFrameCounter::resync(int fingers, const std::array<int, slotCount>& trackingIds)
{
    m_tool = std::clamp(fingers, 0, 5);
    m_tracking = trackingIds;
    m_dropped = false;
}

int TouchpadFrameCounter::count() const
{
    if (m_tool > 0)
        return m_tool;
    return int(std::count_if(m_tracking.begin(), m_tracking.end(), [](int id) { return id >= 0; }));
}

} // namespace Platform::Linux
