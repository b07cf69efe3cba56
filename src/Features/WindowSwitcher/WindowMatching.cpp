#include "Features/WindowSwitcher/WindowMatching.h"

#include <cmath>

namespace Features::WindowSwitcher {

std::optional<quint64> WindowMatching::match(const SwitcherWindow& window, const QList<Candidate>& candidates,
                                             const QSet<quint64>& excluding)
{
    std::optional<quint64> best;
    double bestScore = 0;
    for (const Candidate& candidate : candidates) {
        if (candidate.pid != window.pid || excluding.contains(candidate.windowID))
            continue;
        double score = std::abs(candidate.frame.x() - window.frame.x()) + std::abs(candidate.frame.y() - window.frame.y())
            + std::abs(candidate.frame.width() - window.frame.width())
            + std::abs(candidate.frame.height() - window.frame.height());
        if (candidate.title && !window.title.isEmpty() && *candidate.title == window.title)
            score -= 1;
        if (!best || score < bestScore) {
            best = candidate.windowID;
            bestScore = score;
        }
    }
    if (!best || bestScore > farthest)
        return std::nullopt;
    return best;
}

} // namespace Features::WindowSwitcher
