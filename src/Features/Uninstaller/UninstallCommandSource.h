#pragma once

#include "Core/Applications/LaunchableApp.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::Uninstaller {

// A typed "uninstall name": up to five apps whose name, or a later word of
// it, begins with the name (one named exactly so first), each opening the
// Applications page with the app chosen for review. Nothing is removed by
// the row itself.
class UninstallCommandSource : public Shell::PaletteSource {
public:
    struct Parts {
        // The installed apps, as the app index lists them.
        std::function<QList<Core::LaunchableApp>()> apps;
        // Whether a system package installed the app.
        std::function<bool(const Core::LaunchableApp&)> isSystemOwned;
        // Chooses the app on the Applications page and shows it.
        std::function<void(const Core::LaunchableApp&)> review;
    };

    static constexpr int rowLimit = 5;

    explicit UninstallCommandSource(Parts parts);

    std::optional<Rows> answer(const QString& query) override;

    // Those kept for the name, sorted, at most five.
    static QList<Core::LaunchableApp> matching(const QList<Core::LaunchableApp>& apps, const QString& name);
    static Rows rows(const QString& name, const Parts& parts);
    // A desktop entry a system package installed: under /usr, not /usr/local.
    static bool isSystemEntry(const QString& entryFile);

private:
    Parts m_parts;
};

} // namespace Features::Uninstaller
