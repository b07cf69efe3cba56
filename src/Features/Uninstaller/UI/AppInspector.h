#pragma once

#include "Features/Uninstaller/AppFootprint.h"
#include "Features/Uninstaller/InstalledApp.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace Features::Uninstaller {

// The Applications page's side column for the chosen app: what it keeps
// where, whether it is open, the last staging message, and its actions.
class AppInspector : public QWidget {
public:
    struct State {
        std::optional<InstalledApp> app;
        std::optional<AppFootprint> footprint;
        bool isRunning = false;
        std::optional<QString> stagedNote;
    };
    struct Actions {
        std::function<void()> reveal;
        std::function<void()> addCaches;
        std::function<void()> uninstall;
    };

    AppInspector(const State& state, const Actions& actions, QWidget* parent = nullptr);

    QPushButton* cachesButton() const { return m_caches; }

    static QColor colour(AppLeftover::Kind kind);
    static QColor bundleColour();

private:
    QPushButton* m_caches = nullptr;
};

} // namespace Features::Uninstaller
