#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"
#include "Features/NetworkInspector/Proxy/SystemProxy.h"
#include "Features/NetworkInspector/Traffic/TrafficFilter.h"
#include "Features/NetworkInspector/Traffic/TrafficStatistics.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace Features::NetworkInspector {

class NetworkInspectorService;

// The inspector page's state and every text, enabled state and choice its
// widgets show, so tests read them without widgets: the filter, the
// selection, the pair being compared, the rows the filter keeps (newest
// first), the statistics, the toolbar, the routing button, banners, the
// detail pane's case, the row menu and the guide. Filter results and
// statistics are kept per store revision (and query).
class InspectorPageModel : public QObject {
    Q_OBJECT

public:
    struct Pair {
        QUuid left;
        QUuid right;
        bool operator==(const Pair&) const = default;
    };

    struct MenuItem {
        enum class Action { copyUrl, copyCurl, replay, separator, showOnly, block, blockForApp, compare, exportChosen };
        Action action = Action::separator;
        QString title;
        bool enabled = true;
        bool operator==(const MenuItem&) const = default;
    };

    struct Routing {
        QString title;
        bool enabled = false;
        QString tooltip;
        bool turnsOn = true; // else it puts the saved settings back
        bool operator==(const Routing&) const = default;
    };

    struct Toolbar {
        bool starting = false;
        QString startTitle;
        QString startTooltip;
        QString pauseTitle;
        QString pauseTooltip;
        bool clearEnabled = false;
        bool filterActive = false; // the filled Filter symbol
        bool statisticsEnabled = false;
        bool rulesActive = false; // the filled Block Rules symbol
        bool compareEnabled = false;
        bool exportAllEnabled = false;
        bool exportSelectedEnabled = false;
        bool clearFilterEnabled = false;
        bool operator==(const Toolbar&) const = default;
    };

    enum class Detail { one, several, none };

    struct GuideStep {
        int number = 0;
        bool done = false;
        QString title;
        QString detail;
        bool operator==(const GuideStep&) const = default;
    };

    struct QuickFilter {
        QString title;
        QString term;
    };

    explicit InspectorPageModel(NetworkInspectorService& service, QObject* parent = nullptr);

    NetworkInspectorService& service() const { return m_service; }
    // Moves on with every change of the service's traffic.
    quint64 revision() const { return m_revision; }

    const TrafficFilter& filter() const { return m_filter; }
    void setQuery(const QString& query);
    void addFilterTerm(const QString& term);
    const QSet<QUuid>& selection() const { return m_selection; }
    void setSelection(const QSet<QUuid>& ids);
    const std::optional<Pair>& comparing() const { return m_comparing; }
    void setComparing(const std::optional<Pair>& pair);

    // Store positions the filter keeps, newest first.
    const QList<qsizetype>& shownPositions() const;
    const CapturedExchange* exchange(const QUuid& id) const;
    // The selected exchanges in store order; ids gone from the store count for nothing.
    QList<CapturedExchange> selected() const;
    const TrafficStatistics& statistics() const;

    Toolbar toolbar() const;
    Routing routing() const;
    QString subtitle() const;
    QString headerCount() const;
    std::optional<QString> openedCaptureBanner() const;
    std::optional<QString> rulesBanner() const;
    Detail detail() const;
    QString severalSelected() const;
    QList<MenuItem> rowMenu(const QSet<QUuid>& ids) const;
    QList<GuideStep> guideSteps() const;
    QString routingAdvice() const;
    QString curlExample() const;

    // Page actions.
    void backToLive();
    void clear();
    void compareSelected();
    // What the row menu's action does to the page or the service; copies and
    // exports are the widgets' to carry out.
    void showOnly(const QString& host);
    void block(const CapturedExchange& exchange, bool forApp);

    static const QList<QuickFilter>& quickFilters();
    static std::optional<Pair> pair(QList<CapturedExchange> exchanges);
    static QList<MenuItem> rowMenu(const QList<CapturedExchange>& store, const QSet<QUuid>& ids, bool isRunning);
    static Routing routing(const SystemProxy::Pointing& pointing, bool isRunning);
    static QString routingAdvice(const SystemProxy::Pointing& pointing, const QString& address);
    static std::optional<QString> rulesBanner(qsizetype enabledRules);
    // "Tessary capture 2025-03-09T141503.json"
    static QString captureFileName(const QDateTime& now);

    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

signals:
    // The service's state, or the page's own query, selection or compared pair.
    void stateChanged();
    // The query, just before the stateChanged it brings.
    void queryChanged();
    // The service's traffic signals, passed on with the revision moved on.
    void exchangesAdded(qsizetype first, qsizetype count);
    void exchangesDropped(qsizetype count);
    void exchangeUpdated(const QUuid& id);
    void exchangesReset();

private:
    void touched();
    void followMatches() const;

    NetworkInspectorService& m_service;
    quint64 m_revision = 0;
    TrafficFilter m_filter;
    QSet<QUuid> m_selection;
    std::optional<Pair> m_comparing;

    mutable quint64 m_shownRevision = ~quint64(0);
    mutable QString m_shownQuery;
    mutable QList<qsizetype> m_shown;
    // Whether each stored exchange matches the query, from the store's
    // oldest on: as traffic flows only new and changed exchanges are tried.
    mutable std::optional<TrafficFilter::Matcher> m_matcher;
    mutable QString m_matcherQuery;
    mutable QList<char> m_matches;
    mutable qint64 m_matchesFront = 0;
    mutable quint64 m_matchesGeneration = 0;
    mutable quint64 m_matchesStamp = 0;
    mutable quint64 m_indexRevision = ~quint64(0);
    mutable QHash<QUuid, qsizetype> m_index;
    mutable quint64 m_statisticsRevision = ~quint64(0);
    mutable TrafficStatistics m_statistics;
};

} // namespace Features::NetworkInspector
