#include "UI/Panel/PanelSpinner.h"

namespace UI {

PanelSpinner::PanelSpinner(QWidget* parent)
    : QProgressBar(parent)
{
    setRange(0, 0); // indeterminate
    setTextVisible(false);
    setFixedSize(14, 14);
    setAccessibleName(QStringLiteral("Working"));
}

} // namespace UI
