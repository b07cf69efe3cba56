#include "Features/Hub/HubModel.h"

#include <algorithm>

namespace Features::Hub {

HubModel::HubModel(QObject* parent)
    : QObject(parent)
{
}

QString HubModel::scopeTitle(Scope scope)
{
    return scope == Scope::all ? QStringLiteral("All") : QStringLiteral("Favourites");
}

const QList<HubTile>& HubModel::tiles() const
{
    return m_scope == Scope::all ? m_everything : m_favourites;
}

std::optional<HubTile> HubModel::selected() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_results.size())
        return std::nullopt;
    return m_results[m_selectedIndex];
}

int HubModel::page() const
{
    return std::max(m_selectedIndex, 0) / HubGrid::pageSize;
}

QList<HubTile> HubModel::visible() const
{
    const qsizetype count = m_results.size();
    const qsizetype start = std::min<qsizetype>(count, qsizetype(HubGrid::pageSize) * page());
    const qsizetype end = std::min<qsizetype>(count, start + HubGrid::pageSize);
    return m_results.mid(start, end - start);
}

void HubModel::reload(const QList<HubTile>& favourites, const QList<HubTile>& all)
{
    m_favourites = favourites;
    m_everything = all;
    m_query.clear();
    m_scope = favourites.isEmpty() ? Scope::all : Scope::favourites;
    refilter();
    ++m_focusToken;
    emit changed();
}

void HubModel::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    refilter();
    emit changed();
}

void HubModel::setScope(Scope scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    refilter();
    emit changed();
}

void HubModel::toggleScope()
{
    setScope(m_scope == Scope::all ? Scope::favourites : Scope::all);
}

void HubModel::move(HubGrid::Move move)
{
    const int index = HubGrid::move(m_selectedIndex, move, int(m_results.size()));
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit changed();
}

std::optional<HubTile> HubModel::numbered(int n) const
{
    const std::optional<int> index = HubGrid::numbered(n, page(), int(m_results.size()));
    if (!index)
        return std::nullopt;
    return m_results[*index];
}

void HubModel::showPage(int page)
{
    if (page < 0)
        return;
    const bool accepted = m_results.isEmpty() ? page == 0 : page < HubGrid::pageCount(int(m_results.size()));
    if (!accepted)
        return;
    m_selectedIndex = HubGrid::pageSize * page;
    emit changed();
}

void HubModel::select(const QString& id)
{
    const auto found =
        std::find_if(m_results.begin(), m_results.end(), [&](const HubTile& tile) { return tile.id == id; });
    if (found == m_results.end())
        return;
    m_selectedIndex = int(found - m_results.begin());
    emit changed();
}

void HubModel::refilter()
{
    const QList<HubTile>& source = m_query.trimmed().isEmpty() ? tiles() : m_everything;
    m_results = HubGrid::filter(source, m_query);
    m_selectedIndex = 0;
}

} // namespace Features::Hub
