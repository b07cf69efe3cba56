#pragma once

#include "UI/Panel/PanelCard.h"

#include <functional>

namespace Features::SystemMonitor {

struct HardwareCardModel;

// The System section's hardware card: rings, usage graphs, the CPU split and
// load, cluster frequencies, the cores, the GPU and the busiest apps. The two
// folding groups start as the section says and report their toggles to it.
class HardwareCardView : public UI::PanelCard {
public:
    struct Folding {
        bool showingCores = false;
        bool showingEnergyUsers = false;
        std::function<void(bool)> coresToggled;
        std::function<void(bool)> energyUsersToggled;
    };

    HardwareCardView(const HardwareCardModel& model, const Folding& folding, QWidget* parent = nullptr);
};

} // namespace Features::SystemMonitor
