#pragma once

#include "Shell/Controls/Control.h"

#include <QList>

#include <functional>

namespace Features::Alerts {

class AlertService;

// The Alerts group of the controls: one switch per threshold, in the list's
// order, switched-off ones included.
class AlertControls {
public:
    static QList<Shell::Control> make(AlertService& alerts, std::function<void()> reconcile);
};

} // namespace Features::Alerts
