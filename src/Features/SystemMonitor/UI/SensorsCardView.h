#pragma once

#include "UI/Panel/PanelCard.h"

namespace Features::SystemMonitor {

struct SensorsCardModel;

// Every sensor reading in one card: temperature tiles three to a row, power
// and voltage rows, and the fans between their limits.
class SensorsCardView : public UI::PanelCard {
public:
    explicit SensorsCardView(const SensorsCardModel& model, QWidget* parent = nullptr);
};

} // namespace Features::SystemMonitor
