#include "Features/SystemMonitor/Page/SystemPageLayout.h"

namespace Features::SystemMonitor {

int SystemPageLayout::columns(double width)
{
    return width >= fourColumnWidth ? 4 : 2;
}

} // namespace Features::SystemMonitor
