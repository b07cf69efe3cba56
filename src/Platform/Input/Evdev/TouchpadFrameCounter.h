#pragma once

#include <linux/input.h>

#include <array>
#include <optional>

namespace Platform::Linux {

// Counts the fingers of one touchpad from its kernel events. The tool keys
// (BTN_TOOL_FINGER .. BTN_TOOL_QUINTTAP) say how many fingers the pad
// senses, also beyond the slots it tracks; a pad without them is counted by
// its tracked slots (ABS_MT_SLOT, ABS_MT_TRACKING_ID). After the kernel
// dropped events nothing counts until the state is set again.
class TouchpadFrameCounter {
public:
    static constexpr int slotCount = 16;

    // Feeds one kernel event; a completed frame gives its finger count.
    std::optional<int> feed(const input_event& kernel);
    // The state as read back after a drop: the tool keys held (1 .. 5
    // fingers, 0 for none) and each slot's tracking id (-1 when empty).
    void resync(int toolFingers, const std::array<int, slotCount>& trackingIds);
    bool isDropped() const { return m_dropped; }

private:
    int count() const;

    std::array<int, slotCount> m_tracking = filled();
    int m_slot = 0;
    int m_tool = 0;
    bool m_dropped = false;

    static std::array<int, slotCount> filled()
    {
        std::array<int, slotCount> ids{};
        ids.fill(-1);
        return ids;
    }
};

} // namespace Platform::Linux
