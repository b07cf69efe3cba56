#pragma once

#include "Features/Hub/HubGrid.h"
#include "Features/Hub/HubTile.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace Features::Hub {

// What the hub panel shows: the list in view, the search, its results, the
// selection, and a token that asks the view to focus its search field. The
// grid's rules are HubGrid's; this only holds the state. GUI thread only.
class HubModel : public QObject {
    Q_OBJECT
public:
    enum class Scope { favourites, all };

    explicit HubModel(QObject* parent = nullptr);

    static QString scopeTitle(Scope scope);

    Scope scope() const { return m_scope; }
    const QList<HubTile>& favourites() const { return m_favourites; }
    const QList<HubTile>& everything() const { return m_everything; }
    const QString& query() const { return m_query; }
    const QList<HubTile>& results() const { return m_results; }
    int selectedIndex() const { return m_selectedIndex; }
    int focusToken() const { return m_focusToken; }

    const QList<HubTile>& tiles() const;
    std::optional<HubTile> selected() const;
    int page() const;
    // The tiles of the selection's page.
    QList<HubTile> visible() const;

    // Filled afresh at each opening: the query is cleared and the favourites
    // shown, or all tiles when there are no favourites.
    void reload(const QList<HubTile>& favourites, const QList<HubTile>& all);
    void setQuery(const QString& query);
    void setScope(Scope scope);
    void toggleScope();
    void move(HubGrid::Move move);
    // The n-th tile of the page that holds the selection.
    std::optional<HubTile> numbered(int n) const;
    void showPage(int page);
    void select(const QString& id);

signals:
    void changed();

private:
    void refilter();

    Scope m_scope = Scope::favourites;
    QList<HubTile> m_favourites;
    QList<HubTile> m_everything;
    QString m_query;
    QList<HubTile> m_results;
    int m_selectedIndex = 0;
    int m_focusToken = 0;
};

} // namespace Features::Hub
