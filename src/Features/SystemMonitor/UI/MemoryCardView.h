#pragma once

#include "UI/Panel/PanelCard.h"

namespace Features::SystemMonitor {

struct MemoryCardModel;

// The System section's memory card: pressure, used of total, the history,
// the app / wired / compressed split, swap and uptime.
class MemoryCardView : public UI::PanelCard {
public:
    explicit MemoryCardView(const MemoryCardModel& model, QWidget* parent = nullptr);
};

} // namespace Features::SystemMonitor
