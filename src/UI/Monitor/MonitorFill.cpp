#include "UI/Monitor/MonitorFill.h"

namespace UI {

MonitorFill::MonitorFill(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

} // namespace UI
