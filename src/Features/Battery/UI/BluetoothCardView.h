#pragma once

#include "UI/Panel/PanelCard.h"

namespace Features::Battery {

struct BluetoothCardModel;

// The connected accessories' battery levels: each accessory's name over one
// bar per level it reports (left, right, case, or its one battery).
class BluetoothCardView : public UI::PanelCard {
public:
    explicit BluetoothCardView(const BluetoothCardModel& model, QWidget* parent = nullptr);
};

} // namespace Features::Battery
