#pragma once

#include "Features/Palette/Sources/LaunchableApp.h"
#include "Shell/Palette/PaletteSource.h"

#include <QSet>

namespace Platform {
class FileManager;
class RunningApplications;
}

namespace Features::Palette {

class AppIndex;

// The application rows of every opening. They are made again only when the
// index's list or the set of running applications changed since the last
// opening; otherwise the rows made then are handed out again.
class AppsPaletteSource : public Shell::PaletteSource {
public:
    AppsPaletteSource(AppIndex& index, Platform::RunningApplications& running, Platform::FileManager& fileManager);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    QSet<QString> runningIDs() const;

    AppIndex& m_index;
    Platform::RunningApplications& m_running;
    Platform::FileManager& m_fileManager;
    QList<LaunchableApp> m_builtApps;
    QSet<QString> m_builtRunning;
    Rows m_rows;
};

} // namespace Features::Palette
