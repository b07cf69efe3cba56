#include "Features/WindowSwitcher/WindowPictureSource.h"

#include "Features/WindowSwitcher/WindowPictureSize.h"
#include "Platform/Desktop/Windows/WindowSystem.h"

#include <QSet>

namespace Features::WindowSwitcher {

QList<WindowMatching::Candidate> WindowPictureSource::candidates(Platform::WindowSystem& system)
{
    QList<WindowMatching::Candidate> candidates;
    for (const Platform::DesktopWindow& window : system.pictureCandidates())
        candidates.append({window.id, window.pid, QRectF(window.frame), window.title});
    return candidates;
}

QList<WindowPictureSource::Arrival> WindowPictureSource::take(Platform::WindowSystem& system,
                                                              const QList<Wanted>& wanted)
{
    QList<Arrival> arrivals;
    // One at a time: the display server serves one connection's requests
    // in order anyway.
    for (const Wanted& each : wanted) {
        QImage image = system.picture(each.windowID, each.size);
        if (!image.isNull())
            arrivals.append({each.itemID, each.windowID, std::move(image)});
    }
    return arrivals;
}

WindowPictureSource::Plan WindowPictureSource::plan(const QList<SwitcherWindow>& windows,
                                                    const QList<WindowMatching::Candidate>& candidates,
                                                    const WindowThumbnailCache<QImage>& cache, double at)
{
    Plan plan;
    QSet<quint64> matched;
    for (const SwitcherWindow& window : windows) {
        const std::optional<quint64> windowID = WindowMatching::match(window, candidates, matched);
        if (!windowID)
            continue;
        matched.insert(*windowID);
        if (const auto* kept = cache.kept(*windowID, at))
            plan.kept.append({window.itemID(), *windowID, kept->image});
        if (cache.isFresh(*windowID, at))
            continue;
        for (const WindowMatching::Candidate& candidate : candidates)
            if (candidate.windowID == *windowID)
                if (const std::optional<QSize> size = WindowPictureSize::of(candidate.frame.size()))
                    plan.toTake.append({window.itemID(), *windowID, *size});
    }
    return plan;
}

} // namespace Features::WindowSwitcher
