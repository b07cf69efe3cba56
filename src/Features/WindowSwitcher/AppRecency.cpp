#include "Features/WindowSwitcher/AppRecency.h"

#include <algorithm>
#include <numeric>

namespace Features::WindowSwitcher {

void AppRecency::touch(qint32 pid)
{
    m_order.removeAll(pid);
    m_order.prepend(pid);
    if (m_order.size() > limit)
        m_order.resize(limit);
}

void AppRecency::forget(qint32 pid)
{
    m_order.removeAll(pid);
}

QList<SwitcherApp> AppRecency::ordered(const QList<SwitcherApp>& apps, std::optional<qint32> frontmost) const
{
    // Sorting positions rather than the apps themselves.
    QList<qsizetype> positions(apps.size());
    std::iota(positions.begin(), positions.end(), 0);
    const auto rank = [&](qsizetype position) {
        const qint32 pid = apps.at(position).pid;
        if (frontmost && pid == *frontmost)
            return qsizetype(-1);
        const qsizetype at = m_order.indexOf(pid);
        return at < 0 ? m_order.size() : at;
    };
    std::stable_sort(positions.begin(), positions.end(),
                     [&](qsizetype a, qsizetype b) { return rank(a) < rank(b); });
    QList<SwitcherApp> result;
    result.reserve(apps.size());
    for (qsizetype position : positions)
        result.append(apps.at(position));
    return result;
}

} // namespace Features::WindowSwitcher
