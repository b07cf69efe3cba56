#include "Features/WindowSwitcher/SwitcherState.h"

#include "Base/Text/SearchFolding.h"

#include <functional>

namespace Features::WindowSwitcher {

SwitcherState::SwitcherState(QList<SwitcherItem> items, std::optional<QString> selectedID,
                             std::optional<qint32> frontmost)
    : m_items(std::move(items)), m_selectedID(std::move(selectedID)), m_frontmost(frontmost)
{
}

std::optional<SwitcherItem> SwitcherState::initial(const QList<SwitcherItem>& items, std::optional<qint32> frontmost,
                                                   bool backwards)
{
    if (items.isEmpty())
        return std::nullopt;
    if (backwards)
        return items.last();
    for (const SwitcherItem& item : items)
        if (!frontmost || item.app.pid != *frontmost)
            return item;
    return items.size() > 1 ? items.at(1) : items.first();
}

bool SwitcherState::contains(const QString& text, const QString& filter)
{
    return Base::SearchFolding::folded(text).contains(Base::SearchFolding::folded(filter));
}

bool SwitcherState::isVisible(const SwitcherItem& item) const
{
    if (m_filter.isEmpty())
        return true;
    if (contains(item.app.name, m_filter))
        return true;
    return item.window && !item.window->title.isEmpty() && contains(item.window->title, m_filter);
}

QList<SwitcherItem> SwitcherState::visibleItems() const
{
    QList<SwitcherItem> visible;
    for (const SwitcherItem& item : m_items)
        if (isVisible(item))
            visible.append(item);
    return visible;
}

std::optional<qsizetype> SwitcherState::selectedIndex() const
{
    const QList<SwitcherItem> visible = visibleItems();
    if (visible.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; m_selectedID && i < visible.size(); ++i)
        if (visible.at(i).id() == *m_selectedID)
            return i;
    return 0;
}

std::optional<SwitcherItem> SwitcherState::selected() const
{
    const std::optional<qsizetype> index = selectedIndex();
    if (!index)
        return std::nullopt;
    return visibleItems().at(*index);
}

void SwitcherState::setFilter(const QString& filter)
{
    m_filter = filter;
    keepSelectionVisible();
}

void SwitcherState::step(int amount)
{
    const QList<SwitcherItem> visible = visibleItems();
    if (visible.isEmpty())
        return;
    const qsizetype count = visible.size();
    const qsizetype next = ((*selectedIndex() + amount) % count + count) % count;
    m_selectedID = visible.at(next).id();
}

void SwitcherState::select(const QString& id)
{
    for (const SwitcherItem& item : m_items) {
        if (item.id() == id) {
            m_selectedID = id;
            return;
        }
    }
}

void SwitcherState::keepSelectionVisible()
{
    const QList<SwitcherItem> visible = visibleItems();
    for (const SwitcherItem& item : visible)
        if (m_selectedID && item.id() == *m_selectedID)
            return;
    m_selectedID = visible.isEmpty() ? std::nullopt : std::optional<QString>(visible.first().id());
}

void SwitcherState::replaceItems(const QList<SwitcherItem>& items)
{
    const std::optional<SwitcherItem> was = selected();
    m_items = items;
    std::optional<QString> next;
    if (was) {
        for (const SwitcherItem& item : m_items)
            if (item.id() == was->id())
                next = item.id();
        for (qsizetype i = 0; !next && i < m_items.size(); ++i)
            if (m_items.at(i).app.pid == was->app.pid)
                next = m_items.at(i).id();
    }
    if (!next)
        if (const std::optional<SwitcherItem> first = initial(m_items, m_frontmost, false))
            next = first->id();
    m_selectedID = next;
    keepSelectionVisible();
}

void SwitcherState::removeWhere(const std::function<bool(const SwitcherItem&)>& matches)
{
    const QList<SwitcherItem> visible = visibleItems();
    qsizetype position = -1;
    for (qsizetype i = 0; i < visible.size() && position < 0; ++i)
        if (matches(visible.at(i)))
            position = i;
    if (position < 0)
        return;
    m_items.removeIf(matches);
    const QList<SwitcherItem> remaining = visibleItems();
    if (remaining.isEmpty())
        m_selectedID.reset();
    else
        m_selectedID = remaining.at(std::min(position, remaining.size() - 1)).id();
}

void SwitcherState::remove(const QString& id)
{
    removeWhere([&id](const SwitcherItem& item) { return item.id() == id; });
}

void SwitcherState::removeApp(qint32 pid)
{
    removeWhere([pid](const SwitcherItem& item) { return item.app.pid == pid; });
}

} // namespace Features::WindowSwitcher
