#pragma once

#include "Features/Uninstaller/AppFootprint.h"

#include <QHash>
#include <QString>

#include <optional>

namespace Features::Uninstaller {

// One app's size as a bar on the page's common scale: the part inside the
// app and the part outside it, the largest app spanning the whole width.
struct AppSplitBar {
    double bundleWidth = 0;
    double outsideWidth = 0;

    // The greatest total; 1 when nothing is measured, so it is never 0.
    static qint64 largest(const QHash<QString, AppFootprint>& footprints);
    // Nothing but the track when the app is unmeasured or takes nothing.
    static AppSplitBar of(const std::optional<AppFootprint>& footprint, qint64 largest, double width);

    bool operator==(const AppSplitBar&) const = default;
};

} // namespace Features::Uninstaller
