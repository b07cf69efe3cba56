#pragma once

#include "Core/Applications/LaunchableApp.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QSet>

#include <functional>

namespace Features::Palette {

// One search-only row per indexed application: Return starts it, the
// alternate shows its desktop entry in the file manager. Rows of running
// applications say so.
class AppRows {
public:
    struct Hooks {
        std::function<void(const Core::LaunchableApp&)> open;
        std::function<void(const QString& path)> reveal;
    };

    // In the index's order; `running` holds the ids of running applications.
    static QList<Shell::Action> build(const QList<Core::LaunchableApp>& apps, const QSet<QString>& running, const Hooks& hooks);
    static Shell::Action row(const Core::LaunchableApp& app, bool isRunning, const Hooks& hooks);
};

} // namespace Features::Palette
