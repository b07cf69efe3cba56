#include "Features/Palette/Rows/Apps/AppsPaletteSource.h"

#include "Features/Palette/Rows/Apps/AppRows.h"
#include "Core/Applications/AppIndex.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Desktop/Files/FileManager.h"

namespace Features::Palette {

AppsPaletteSource::AppsPaletteSource(Core::AppIndex& index, Platform::RunningApplications& running,
                                     Platform::FileManager& fileManager)
    : m_index(index)
    , m_running(running)
    , m_fileManager(fileManager)
{
    m_running.watch();
}

QSet<QString> AppsPaletteSource::runningIDs() const
{
    QSet<QString> ids;
    for (const Platform::RunningApplication& app : m_running.applications()) {
        if (app.identifier)
            ids.insert(*app.identifier);
    }
    return ids;
}

Shell::PaletteSource::Rows AppsPaletteSource::rows(const Shell::PaletteOpening&)
{
    QList<Core::LaunchableApp> apps = m_index.apps();
    QSet<QString> running = runningIDs();
    if (apps != m_builtApps || running != m_builtRunning) {
        const AppRows::Hooks hooks{
            // A failure to start is logged by the catalogue; the row has nothing to add.
            [&index = m_index](const Core::LaunchableApp& app) { (void)index.launch(app); },
            [&fileManager = m_fileManager](const QString& path) { fileManager.reveal(path); },
        };
        m_rows = AppRows::build(apps, running, hooks);
        m_builtApps = std::move(apps);
        m_builtRunning = std::move(running);
    }
    return m_rows;
}

} // namespace Features::Palette
