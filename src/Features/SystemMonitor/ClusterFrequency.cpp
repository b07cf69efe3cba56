#include "Features/SystemMonitor/ClusterFrequency.h"

namespace Features::SystemMonitor {

QString ClusterFrequency::label() const
{
    if (megahertz >= 1000)
        return QString::asprintf("%.2f GHz", megahertz / 1000);
    return QString::asprintf("%.0f MHz", megahertz);
}

} // namespace Features::SystemMonitor
