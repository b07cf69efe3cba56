#pragma once

#include "Core/Applications/LaunchableApp.h"
#include "Shell/Palette/PaletteSource.h"

#include <QSet>

namespace Core {
class AppIndex;
}

namespace Platform {
class FileManager;
class RunningApplications;
}

namespace Features::Palette {

// The application rows of every opening. They are made again only when the
// index's list or the set of running applications changed since the last
// opening; otherwise the rows made then are handed out again.
class AppsPaletteSource : public Shell::PaletteSource {
public:
    AppsPaletteSource(Core::AppIndex& index, Platform::RunningApplications& running, Platform::FileManager& fileManager);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    QSet<QString> runningIDs() const;

    Core::AppIndex& m_index;
    Platform::RunningApplications& m_running;
    Platform::FileManager& m_fileManager;
    QList<Core::LaunchableApp> m_builtApps;
    QSet<QString> m_builtRunning;
    Rows m_rows;
};

} // namespace Features::Palette
