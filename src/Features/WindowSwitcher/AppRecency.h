#pragma once

#include "Features/WindowSwitcher/SwitcherApp.h"

#include <QList>

#include <optional>

namespace Features::WindowSwitcher {

// Applications in the order they were last activated, most recent first.
class AppRecency {
public:
    static constexpr qsizetype limit = 64;

    void touch(qint32 pid);
    void forget(qint32 pid);
    // The front app first, then the recently activated ones by recency, then
    // the rest in their given order.
    QList<SwitcherApp> ordered(const QList<SwitcherApp>& apps, std::optional<qint32> frontmost) const;
    const QList<qint32>& order() const { return m_order; }

    bool operator==(const AppRecency&) const = default;

private:
    QList<qint32> m_order;
};

} // namespace Features::WindowSwitcher
