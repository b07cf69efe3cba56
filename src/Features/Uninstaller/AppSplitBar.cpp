#include "Features/Uninstaller/AppSplitBar.h"

#include "Features/Uninstaller/AppsListModel.h"

#include <algorithm>

namespace Features::Uninstaller {

qint64 AppSplitBar::largest(const QHash<QString, AppFootprint>& footprints)
{
    qint64 greatest = 0;
    for (const AppFootprint& footprint : footprints)
        greatest = std::max(greatest, AppsListModel::total(footprint));
    return greatest < 2 ? 1 : greatest;
}

AppSplitBar AppSplitBar::of(const std::optional<AppFootprint>& footprint, qint64 largest, double width)
{
    const qint64 total = footprint ? AppsListModel::total(*footprint) : 0;
    if (total <= 0 || largest <= 0)
        return {};
    const double filled = width * std::min(1.0, double(total) / double(largest));
    const double bundleShare = std::clamp(double(footprint->bundleBytes.value_or(0)) / double(total), 0.0, 1.0);
    return {filled * bundleShare, filled * (1 - bundleShare)};
}

} // namespace Features::Uninstaller
