#pragma once

#include "Features/WindowSwitcher/SwitcherWindow.h"

#include <QList>
#include <QSet>

#include <optional>

namespace Features::WindowSwitcher {

// Which picturable window is which listed window: same process, nearest
// frame, a point's bonus for an equal title; too far (a score over 96) is
// no match.
class WindowMatching {
public:
    struct Candidate {
        quint64 windowID = 0;
        qint32 pid = 0;
        QRectF frame;
        std::optional<QString> title;

        bool operator==(const Candidate&) const = default;
    };

    static constexpr double farthest = 96;

    static std::optional<quint64> match(const SwitcherWindow& window, const QList<Candidate>& candidates,
                                        const QSet<quint64>& excluding);
};

} // namespace Features::WindowSwitcher
