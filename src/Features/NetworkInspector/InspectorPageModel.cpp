#include "Features/NetworkInspector/InspectorPageModel.h"

#include "Features/NetworkInspector/Traffic/ExchangeCells.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"

#include <QTimeZone>

#include <algorithm>

namespace Features::NetworkInspector {

namespace {

using InspectorPagePointing = SystemProxy::Pointing;

} // namespace

InspectorPageModel::InspectorPageModel(NetworkInspectorService& service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
    connect(&m_service, &NetworkInspectorService::stateChanged, this, &InspectorPageModel::stateChanged);
    connect(&m_service, &NetworkInspectorService::exchangesAdded, this, [this](qsizetype first, qsizetype count) {
        ++m_revision;
        emit exchangesAdded(first, count);
    });
    connect(&m_service, &NetworkInspectorService::exchangesDropped, this, [this](qsizetype count) {
        ++m_revision;
        emit exchangesDropped(count);
    });
    connect(&m_service, &NetworkInspectorService::exchangeUpdated, this, [this](const QUuid& id) {
        ++m_revision;
        emit exchangeUpdated(id);
    });
    connect(&m_service, &NetworkInspectorService::exchangesReset, this, [this] {
        ++m_revision;
        emit exchangesReset();
    });
}

void InspectorPageModel::touched()
{
    emit stateChanged();
}

void InspectorPageModel::setQuery(const QString& query)
{
    if (m_filter.query == query)
        return;
    m_filter.query = query;
    emit queryChanged();
    touched();
}

void InspectorPageModel::addFilterTerm(const QString& term)
{
    TrafficFilter added = m_filter;
    added.add(term);
    setQuery(added.query);
}

void InspectorPageModel::setSelection(const QSet<QUuid>& ids)
{
    if (m_selection == ids)
        return;
    m_selection = ids;
    touched();
}

void InspectorPageModel::setComparing(const std::optional<Pair>& pair)
{
    if (m_comparing == pair)
        return;
    m_comparing = pair;
    touched();
}

const QList<qsizetype>& InspectorPageModel::shownPositions() const
{
    if (m_shownRevision != m_revision || m_shownQuery != m_filter.query) {
        const QList<CapturedExchange>& exchanges = m_service.store().exchanges;
        if (TrafficFilter::tokens(m_filter.query).isEmpty()) {
            m_shown.resize(exchanges.size());
            for (qsizetype i = 0; i < exchanges.size(); ++i)
                m_shown[i] = i;
            std::reverse(m_shown.begin(), m_shown.end());
        } else {
            followMatches();
        }
        m_shownRevision = m_revision;
        m_shownQuery = m_filter.query;
    }
    return m_shown;
}

void InspectorPageModel::followMatches() const
{
    const TrafficStore& store = m_service.store();
    const QList<CapturedExchange>& exchanges = store.exchanges;
    const TrafficTally& tally = store.tally;
    if (tally.size() != exchanges.size()) {
        m_matcher.reset();
        m_shown = m_filter.matchingPositions(exchanges);
        std::reverse(m_shown.begin(), m_shown.end());
        return;
    }
    if (!m_matcher || m_matcherQuery != m_filter.query || m_matchesGeneration != tally.generation()
        || tally.front() < m_matchesFront) {
        m_matcher.emplace(m_filter);
        m_matcherQuery = m_filter.query;
        m_matchesGeneration = tally.generation();
        m_matches.clear();
        m_matchesFront = tally.front();
    }
    // The oldest gone since, then the new and changed ones tried.
    m_matches.remove(0, std::min<qsizetype>(tally.front() - m_matchesFront, m_matches.size()));
    m_matchesFront = tally.front();
    const qsizetype known = std::min(m_matches.size(), exchanges.size());
    m_matches.resize(exchanges.size());
    for (qsizetype i = 0; i < exchanges.size(); ++i) {
        if (i >= known || tally.stampAt(i) > m_matchesStamp)
            m_matches[i] = m_matcher->matches(exchanges[i]);
    }
    m_matchesStamp = tally.stamp();
    m_shown.clear();
    for (qsizetype i = exchanges.size() - 1; i >= 0; --i) {
        if (m_matches[i])
            m_shown.append(i);
    }
}

const CapturedExchange* InspectorPageModel::exchange(const QUuid& id) const
{
    const QList<CapturedExchange>& exchanges = m_service.store().exchanges;
    if (m_indexRevision != m_revision) {
        m_index.clear();
        m_index.reserve(exchanges.size());
        for (qsizetype i = 0; i < exchanges.size(); ++i)
            if (!m_index.contains(exchanges[i].id))
                m_index.insert(exchanges[i].id, i);
        m_indexRevision = m_revision;
    }
    const auto found = m_index.constFind(id);
    return found == m_index.cend() ? nullptr : &exchanges[*found];
}

QList<CapturedExchange> InspectorPageModel::selected() const
{
    QList<CapturedExchange> chosen;
    if (m_selection.isEmpty())
        return chosen;
    for (const CapturedExchange& exchange : m_service.store().exchanges) {
        if (m_selection.contains(exchange.id))
            chosen.append(exchange);
    }
    return chosen;
}

const TrafficStatistics& InspectorPageModel::statistics() const
{
    if (m_statisticsRevision != m_revision) {
        m_statistics = m_service.store().statistics(now());
        m_statisticsRevision = m_revision;
    }
    return m_statistics;
}

InspectorPageModel::Toolbar InspectorPageModel::toolbar() const
{
    const bool running = m_service.isRunning();
    const bool capturing = m_service.isCapturing();
    const bool any = !m_service.store().exchanges.isEmpty();
    const bool filtered = !TrafficFilter::tokens(m_filter.query).isEmpty();
    bool rules = false;
    for (const BlockRule& rule : m_service.blockRules())
        rules = rules || rule.isEnabled;
    Toolbar t;
    t.starting = m_service.isStarting();
    t.startTitle = running ? QStringLiteral("Stop") : QStringLiteral("Start");
    t.startTooltip = running ? QStringLiteral("Stop the proxy") : QStringLiteral("Start the proxy");
    t.pauseTitle = capturing ? QStringLiteral("Pause") : QStringLiteral("Resume");
    t.pauseTooltip = capturing ? QStringLiteral("Stop recording. The proxy keeps forwarding.")
                               : QStringLiteral("Record again.");
    t.clearEnabled = any;
    t.filterActive = filtered;
    t.statisticsEnabled = any;
    t.rulesActive = rules;
    t.compareEnabled = m_selection.size() == 2;
    t.exportAllEnabled = any;
    t.exportSelectedEnabled = !m_selection.isEmpty();
    t.clearFilterEnabled = filtered;
    return t;
}

InspectorPageModel::Routing InspectorPageModel::routing(const InspectorPagePointing& pointing, bool isRunning)
{
    if (pointing.kind == InspectorPagePointing::Kind::here)
        return {QStringLiteral("Stop Using Tessary for this computer"), true, QString(), false};
    return {QStringLiteral("Use Tessary for this computer"), isRunning,
            isRunning ? QStringLiteral("Point this computer's HTTP and HTTPS proxy at Tessary. The previous settings come "
                                             "back when you stop.")
                      : QStringLiteral("Start the proxy first."),
            true};
}

InspectorPageModel::Routing InspectorPageModel::routing() const
{
    return routing(m_service.systemProxy(), m_service.isRunning());
}

QString InspectorPageModel::subtitle() const
{
    return QString::number(shownPositions().size()) + QStringLiteral(" shown");
}

QString InspectorPageModel::headerCount() const
{
    if (m_service.openedCapture())
        return QString::number(m_service.store().exchanges.size()) + QStringLiteral(" in this file");
    return QString::number(m_service.store().totalCaptured) + QStringLiteral(" captured");
}

std::optional<QString> InspectorPageModel::openedCaptureBanner() const
{
    if (!m_service.openedCapture())
        return std::nullopt;
    return QStringLiteral("Viewing ") + *m_service.openedCapture()
        + QStringLiteral(". Recording is off and live traffic is not added.");
}

std::optional<QString> InspectorPageModel::rulesBanner(qsizetype enabledRules)
{
    if (enabledRules < 1)
        return std::nullopt;
    return QString::number(enabledRules) + QStringLiteral(" block rule") + (enabledRules == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" on. Rules end when the proxy stops.");
}

std::optional<QString> InspectorPageModel::rulesBanner() const
{
    const auto& rules = m_service.blockRules();
    return rulesBanner(std::count_if(rules.cbegin(), rules.cend(), [](const BlockRule& rule) { return rule.isEnabled; }));
}

InspectorPageModel::Detail InspectorPageModel::detail() const
{
    if (m_selection.size() == 1 && exchange(*m_selection.cbegin()))
        return Detail::one;
    if (m_selection.size() > 1)
        return Detail::several;
    return Detail::none;
}

QString InspectorPageModel::severalSelected() const
{
    return QString::number(m_selection.size()) + QStringLiteral(" requests selected");
}

std::optional<InspectorPageModel::Pair> InspectorPageModel::pair(QList<CapturedExchange> exchanges)
{
    std::stable_sort(exchanges.begin(), exchanges.end(),
                     [](const CapturedExchange& a, const CapturedExchange& b) { return a.startedAt < b.startedAt; });
    if (exchanges.size() != 2)
        return std::nullopt;
    return Pair{exchanges[0].id, exchanges[1].id};
}

QList<InspectorPageModel::MenuItem> InspectorPageModel::rowMenu(const QList<CapturedExchange>& store,
                                                                const QSet<QUuid>& ids, bool isRunning)
{
    using Action = MenuItem::Action;
    QList<const CapturedExchange*> chosen;
    for (const CapturedExchange& exchange : store) {
        if (ids.contains(exchange.id))
            chosen.append(&exchange);
    }
    QList<MenuItem> items;
    const qsizetype n = chosen.size();
    if (n == 1) {
        const CapturedExchange& e = *chosen.front();
        items.append({Action::copyUrl, QStringLiteral("Copy URL"), true});
        items.append({Action::copyCurl, QStringLiteral("Copy as cURL"), true});
        items.append({Action::replay, QStringLiteral("Replay"), ExchangeCells::canReplay(e)});
        items.append({Action::separator, QString(), true});
        items.append({Action::showOnly, QStringLiteral("Show Only ") + e.host, true});
        items.append({Action::block, QStringLiteral("Block ") + e.host, isRunning});
        if (e.processName)
            items.append({Action::blockForApp, QStringLiteral("Block ") + e.host + QStringLiteral(" for ") + *e.processName,
                          isRunning});
    }
    if (n == 2)
        items.append({Action::compare, QStringLiteral("Compare"), true});
    if (n >= 1)
        items.append({Action::exportChosen,
                      n == 1 ? QStringLiteral("Export…") : QStringLiteral("Export %1 Requests…").arg(n), true});
    return items;
}

QList<InspectorPageModel::MenuItem> InspectorPageModel::rowMenu(const QSet<QUuid>& ids) const
{
    return rowMenu(m_service.store().exchanges, ids, m_service.isRunning());
}

QString InspectorPageModel::routingAdvice(const InspectorPagePointing& pointing, const QString& address)
{
    switch (pointing.kind) {
    case InspectorPagePointing::Kind::notConfigured:
        return QStringLiteral("Nothing is routed here yet. Use the button below, or point one app at ") + address
            + QStringLiteral(" yourself.");
    case InspectorPagePointing::Kind::configuredButOff:
        return QStringLiteral("This computer is set to ") + address
            + QStringLiteral(" but the proxy is switched off in the desktop's Settings, so nothing is being sent to it.");
    case InspectorPagePointing::Kind::here:
        return QStringLiteral("This computer's proxy settings point at Tessary.");
    case InspectorPagePointing::Kind::elsewhere:
        break;
    }
    return QStringLiteral("This computer is currently using a different proxy, ") + pointing.elsewhere
        + u'.';
}

QString InspectorPageModel::routingAdvice() const
{
    return routingAdvice(m_service.systemProxy(), m_service.address());
}

QList<InspectorPageModel::GuideStep> InspectorPageModel::guideSteps() const
{
    const bool running = m_service.isRunning();
    return {
        {1, running, running ? QStringLiteral("The proxy is running") : QStringLiteral("Start the proxy"),
         running ? QStringLiteral("Listening on ") + m_service.address() + u'.'
                 : QStringLiteral("Nothing can be captured until it is listening.")},
        {2, m_service.systemProxy().kind == InspectorPagePointing::Kind::here, QStringLiteral("Send traffic through it"), routingAdvice()},
    };
}

QString InspectorPageModel::curlExample() const
{
    return QStringLiteral("curl -x http://") + m_service.address() + QStringLiteral(" http://example.com/");
}

void InspectorPageModel::backToLive()
{
    m_service.closeCapture();
    setSelection({});
}

void InspectorPageModel::clear()
{
    m_service.clear();
    setSelection({});
}

void InspectorPageModel::compareSelected()
{
    if (const auto found = pair(selected()))
        setComparing(found);
}

void InspectorPageModel::showOnly(const QString& host)
{
    setQuery(QStringLiteral("host:") + host);
}

void InspectorPageModel::block(const CapturedExchange& exchange, bool forApp)
{
    if (!m_service.isRunning())
        return;
    QList<BlockRule> rules = m_service.blockRules();
    BlockRule rule;
    rule.pattern = exchange.host;
    if (forApp)
        rule.app = exchange.processName;
    rules.append(rule);
    m_service.setBlockRules(rules);
}

const QList<InspectorPageModel::QuickFilter>& InspectorPageModel::quickFilters()
{
    static const QList<QuickFilter> entries{
        {QStringLiteral("Failed"), QStringLiteral("is:failed")},
        {QStringLiteral("Errors (failed or 4xx/5xx)"), QStringLiteral("is:error")},
        {QStringLiteral("Slower than 2 seconds"), QStringLiteral("is:slow")},
        {QStringLiteral("Server errors (5xx)"), QStringLiteral("status:5xx")},
        {QStringLiteral("Client errors (4xx)"), QStringLiteral("status:4xx")},
        {QStringLiteral("Redirects (3xx)"), QStringLiteral("is:redirect")},
        {QStringLiteral("Blocked"), QStringLiteral("is:blocked")},
        {QStringLiteral("Replays"), QStringLiteral("is:replay")},
        {QStringLiteral("POST"), QStringLiteral("method:POST")},
        {QStringLiteral("JSON"), QStringLiteral("type:json")},
        {QStringLiteral("Larger than 1 MB"), QStringLiteral("size>1mb")},
    };
    return entries;
}

QString InspectorPageModel::captureFileName(const QDateTime& now)
{
    return QStringLiteral("Tessary capture ") + now.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd'T'HHmmss"))
        + QStringLiteral(".json");
}

} // namespace Features::NetworkInspector
