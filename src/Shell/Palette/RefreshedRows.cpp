#include "Shell/Palette/RefreshedRows.h"

namespace Shell {

RefreshedRows::RefreshedRows(Build build, std::function<void()> refresh, const Watch& watch)
    : m_build(std::move(build))
    , m_refresh(std::move(refresh))
{
    watch(&m_receiver, [this] { readingArrived(); });
}

PaletteSource::Rows RefreshedRows::rows(const PaletteOpening&)
{
    Rows rows = m_build();
    m_listed.clear();
    for (const Action& row : std::as_const(rows))
        m_listed.insert(row.id());
    m_waiting = {};
    return rows;
}

void RefreshedRows::lateRows(const PaletteOpening&, Deliver deliver)
{
    m_waiting = std::move(deliver);
    m_refresh();
}

void RefreshedRows::readingArrived()
{
    if (!m_waiting)
        return;
    Rows added;
    for (const Action& row : m_build()) {
        if (!m_listed.contains(row.id())) {
            m_listed.insert(row.id());
            added.append(row);
        }
    }
    if (added.isEmpty())
        return;
    // A late delivery comes at most once per opening.
    std::exchange(m_waiting, {})(added);
}

} // namespace Shell
