#pragma once

#include "Core/Applications/AppIndex.h"
#include "Shell/Services/InstalledApps.h"

namespace App {

// The core's app index, as the features ask for the installed apps.
class IndexedApps final : public Shell::InstalledApps {
public:
    explicit IndexedApps(Core::AppIndex& index)
        : m_index(index)
    {
    }

    QList<Core::LaunchableApp> apps() override { return m_index.apps(); }

private:
    Core::AppIndex& m_index;
};

} // namespace App
