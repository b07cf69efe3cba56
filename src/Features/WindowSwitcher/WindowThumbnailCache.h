#pragma once

#include <QHash>

#include <optional>

namespace Features::WindowSwitcher {

// Recent pictures by window: one younger than `freshFor` is not taken again,
// one younger than `keptFor` may still show; older ones are pruned. Times
// are seconds on one clock.
template <typename Image>
class WindowThumbnailCache {
public:
    struct Entry {
        Image image;
        double taken = 0;
    };

    WindowThumbnailCache(double freshFor, double keptFor) : m_freshFor(freshFor), m_keptFor(keptFor) {}

    void store(quint64 windowID, Image image, double now) { m_entries.insert(windowID, {std::move(image), now}); }
    const Entry* kept(quint64 windowID, double now) const { return younger(windowID, now, m_keptFor); }
    bool isFresh(quint64 windowID, double now) const { return younger(windowID, now, m_freshFor) != nullptr; }
    void prune(double now)
    {
        m_entries.removeIf([&](const auto& entry) { return now - entry.value().taken >= m_keptFor; });
    }
    qsizetype size() const { return m_entries.size(); }
    // When the oldest entry was stored; none when empty.
    std::optional<double> oldest() const
    {
        std::optional<double> oldest;
        for (const Entry& entry : m_entries)
            if (!oldest || entry.taken < *oldest)
                oldest = entry.taken;
        return oldest;
    }
    double keptFor() const { return m_keptFor; }

private:
    const Entry* younger(quint64 windowID, double now, double limit) const
    {
        const auto found = m_entries.constFind(windowID);
        return found != m_entries.cend() && now - found->taken < limit ? &*found : nullptr;
    }

    double m_freshFor;
    double m_keptFor;
    QHash<quint64, Entry> m_entries;
};

} // namespace Features::WindowSwitcher
