#include "Features/SystemMonitor/Sampling/ClusterFrequency.h"

namespace Features::SystemMonitor {

QString ClusterFrequency::label() const
{
    if (megahertz >= 1000)
        return QString::asprintf("%.2f GHz", megahertz / 1000);
    return QString::asprintf("%.0f MHz", megahertz);
}

} // namespace Features::SystemMonitor
