#pragma once

#include "Features/MenuBarSections/MenuBarSectionsState.h"

#include <QObject>

namespace Features::MenuBarSections {

// Hiding other applications' status icons needs status items of our own
// that grow to push the others off screen. A Linux tray orders and hides
// its icons itself, so here the service says it is unavailable and never
// runs; the state it would keep is the plain `MenuBarSectionsState`.
class MenuBarSectionsService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    static QString unavailableReason();

    // Logs once that the feature is unavailable; nothing starts.
    void start();
    void stop() {}
    bool isRunning() const { return false; }
    MenuBarSectionsState::Visibility visibility() const { return MenuBarSectionsState::Visibility::hidden; }

private:
    bool m_told = false;
};

} // namespace Features::MenuBarSections
