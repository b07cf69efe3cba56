#pragma once

#include "Features/WindowSwitcher/SwitcherWindow.h"
#include "Features/WindowSwitcher/WindowMatching.h"
#include "Features/WindowSwitcher/WindowThumbnailCache.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>

namespace Platform {
class WindowSystem;
}

namespace Features::WindowSwitcher {

// Pictures of listed windows, shared by the switcher and the task-bar
// previews: which picturable window each listed one is, which kept
// pictures serve at once, and taking the rest one at a time.
class WindowPictureSource {
public:
    struct Wanted {
        QString itemID;
        quint64 windowID = 0;
        QSize size;
    };
    struct Arrival {
        QString itemID;
        quint64 windowID = 0;
        QImage image;
    };
    struct Plan {
        QList<Arrival> kept; // shown at once
        QList<Wanted> toTake;
    };

    // On the pictures' worker thread.
    static QList<WindowMatching::Candidate> candidates(Platform::WindowSystem& system);
    static QList<Arrival> take(Platform::WindowSystem& system, const QList<Wanted>& wanted);

    // Pairs each window with a candidate no other took; a kept picture
    // shows at once and a fresh one is not taken again.
    static Plan plan(const QList<SwitcherWindow>& windows, const QList<WindowMatching::Candidate>& candidates,
                     const WindowThumbnailCache<QImage>& cache, double at);
};

} // namespace Features::WindowSwitcher
