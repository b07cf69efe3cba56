#include "Features/Compress/UI/CompressSidePanel.h"

#include "UI/Kit/DiskStyle.h"

namespace Features::Compress {

CompressSidePanel::CompressSidePanel(QWidget* parent)
    : QWidget(parent)
{
    setMinimumWidth(220);
    setMaximumWidth(300);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void CompressSidePanel::paintEvent(QPaintEvent*)
{
    UI::DiskStyle::paintPlate(*this, 12);
}

} // namespace Features::Compress
