#pragma once

#include "UI/Panel/PanelCard.h"

namespace Features::SystemMonitor {

struct SystemGlanceModel;

// The panel's System glance in one card: CPU, memory and GPU bars, memory
// pressure and uptime, and the CPU, GPU and SSD temperatures.
class SystemGlanceView : public UI::PanelCard {
public:
    explicit SystemGlanceView(const SystemGlanceModel& model, QWidget* parent = nullptr);
};

} // namespace Features::SystemMonitor
