#include "Features/Palette/Engine/CommandPaletteModel.h"

#include "Base/Text/SpacesAndTabs.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/ActionMatcher.h"
#include "Features/Palette/Engine/PathBrowser.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace Features::Palette {

namespace {

const QString recentTitle = QStringLiteral("Recent");
const QString favouritesTitle = QStringLiteral("Favourites");
const QString filesTitle = QStringLiteral("Files");

bool isWebOrClipboardRow(const Shell::Action& row)
{
    return row.id().startsWith(QLatin1String("web.")) || row.id().startsWith(QLatin1String("clipboard.entry."));
}

QList<Shell::Action> withoutSuperseded(const QList<Shell::Action>& rows)
{
    QSet<QString> hidden;
    for (const Shell::Action& row : rows) {
        for (const QString& id : row.supersedes())
            hidden.insert(id);
    }
    if (hidden.isEmpty())
        return rows;
    QList<Shell::Action> kept;
    for (const Shell::Action& row : rows) {
        if (!hidden.contains(row.id()))
            kept.append(row);
    }
    return kept;
}

std::optional<int> positionOf(const QList<Shell::Action>& rows, const QString& id)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).id() == id)
            return int(i);
    }
    return std::nullopt;
}

Shell::Action verbRow(const Shell::Action& target, const Shell::ActionAlternate& verb, qsizetype position)
{
    return Shell::Action({.id = target.id() + QStringLiteral(".more.") + QString::number(position),
                          .title = verb.title,
                          .symbol = verb.symbol,
                          .group = target.title(),
                          .run = verb.run,
                          .remembers = false});
}

} // namespace

CommandPaletteModel::CommandPaletteModel(ActionHistoryStore& historyStore, QObject* parent)
    : QObject(parent)
    , m_historyStore(historyStore)
{
    m_fileSearchTimer.setSingleShot(true);
    m_fileSearchTimer.setInterval(fileSearchDelayMs);
    connect(&m_fileSearchTimer, &QTimer::timeout, this, &CommandPaletteModel::runPendingFileSearch);
}

CommandPaletteModel::~CommandPaletteModel() = default;

QString CommandPaletteModel::noMatchTitle(const QString& trimmedQuery)
{
    return QStringLiteral("No Tessary action for \u201c") + trimmedQuery + QStringLiteral("\u201d");
}

void CommandPaletteModel::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    queryDidChange();
}

void CommandPaletteModel::queryDidChange()
{
    setShowingOutput(false);
    if (m_actionsTarget) {
        m_actionsTarget.reset();
        emit actionsTargetChanged();
    }
    rank(false);
    scheduleFileSearch();
    scheduleLiveSearch();
}

void CommandPaletteModel::setShowingOutput(bool showing)
{
    if (showing == m_showingOutput)
        return;
    m_showingOutput = showing;
    emit showingOutputChanged();
}

void CommandPaletteModel::setArgumentText(const QString& text)
{
    if (text == m_argumentText)
        return;
    m_argumentText = text;
    emit argumentChanged();
}

void CommandPaletteModel::setSelectionTarget(const std::optional<Shell::PaletteTarget>& target)
{
    if (target == m_selectionTarget)
        return;
    m_selectionTarget = target;
    emit selectionTargetChanged();
}

void CommandPaletteModel::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void CommandPaletteModel::raiseFocusToken()
{
    ++m_focusToken;
    emit focusTokenChanged();
}

bool CommandPaletteModel::isTypedPath(const QString& text) const
{
    return PathBrowser::parse(text, home).has_value();
}

CommandPaletteModel::Rows CommandPaletteModel::candidates(const QString& trimmed) const
{
    if (!trimmed.isEmpty() && !m_actionIndex)
        m_actionIndex = ActionListIndex::of(m_actions);
    Rows ranked = m_actionIndex
        ? ActionMatcher::rank(m_actions, m_query, m_history.lastRun, *m_actionIndex, m_lastMatched)
        : ActionMatcher::rank(m_actions, m_query, m_history.lastRun);
    Rows rows = m_liveResults;
    if (commandProvider)
        rows += commandProvider(m_query);
    if (rows.isEmpty()) {
        rows = std::move(ranked);
    } else {
        // Moved, not copied: the ranked rows can be the whole catalogue.
        rows.reserve(rows.size() + ranked.size());
        std::move(ranked.begin(), ranked.end(), std::back_inserter(rows));
    }
    if (rows.isEmpty() && !trimmed.isEmpty() && !isTypedPath(trimmed) && !trimmed.startsWith(QLatin1Char('>'))
        && fallbackProvider)
        rows = fallbackProvider(m_query);
    return rows;
}

void CommandPaletteModel::rank(bool keepingSelection)
{
    // While a verb list shows, its rows stay; what arrived is ranked when it
    // closes, so that Return never runs an ordinary row as a verb.
    if (m_actionsTarget)
        return;
    const QString trimmed = Base::trimmedOfSpacesAndTabs(m_query);
    Rows found = withoutSuperseded(candidates(trimmed));
    const std::optional<QString> keptID =
        keepingSelection && selected() ? std::optional(selected()->id()) : std::nullopt;

    QList<ActionSection> sections;
    if (!trimmed.isEmpty()) {
        if (!found.isEmpty()) {
            const bool anyOwnRow = std::any_of(found.cbegin(), found.cend(),
                                               [](const Shell::Action& row) { return !isWebOrClipboardRow(row); });
            sections.append({anyOwnRow ? QString() : noMatchTitle(trimmed), found});
        }
        if (!m_fileResults.isEmpty())
            sections.append({filesTitle, m_fileResults});
    } else {
        sections = tryTypingRow ? emptySections() : grouped(std::move(found));
    }

    setList(std::move(sections), keptID);
}

void CommandPaletteModel::setList(QList<ActionSection> sections, const std::optional<QString>& selectedID)
{
    m_sections = std::move(sections);
    m_results.clear();
    if (m_sections.size() == 1) {
        m_results = m_sections.first().actions; // shared, not copied
    } else {
        qsizetype count = 0;
        for (const ActionSection& section : std::as_const(m_sections))
            count += section.actions.size();
        m_results.reserve(count);
        for (const ActionSection& section : std::as_const(m_sections))
            m_results += section.actions;
    }
    m_selectedIndex = selectedID ? positionOf(m_results, *selectedID).value_or(0) : 0;
    emit listChanged();
    emit selectedIndexChanged();
}

QList<ActionSection> CommandPaletteModel::emptySections() const
{
    QHash<QString, const Shell::Action*> idRanks;
    for (const Shell::Action& row : m_actions)
        idRanks.insert(row.id(), idRanks.value(row.id(), &row));

    Rows favourites;
    QSet<QString> favouriteSet;
    for (const QString& id : favouriteIDs) {
        if (favourites.size() == favouriteLimit)
            break;
        if (const Shell::Action* row = idRanks.value(id)) {
            favourites.append(*row);
            favouriteSet.insert(id);
        }
    }

    QList<std::pair<QString, double>> runs;
    for (auto entry = m_history.lastRun.cbegin(); entry != m_history.lastRun.cend(); ++entry)
        runs.append({entry.key(), entry.value()});
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Rows recent;
    for (const auto& [id, time] : std::as_const(runs)) {
        if (recent.size() == recentLimit)
            break;
        const Shell::Action* row = idRanks.value(id);
        if (row && !favouriteSet.contains(id))
            recent.append(*row);
    }

    QList<ActionSection> sections;
    if (!recent.isEmpty())
        sections.append({recentTitle, recent});
    if (!favourites.isEmpty())
        sections.append({favouritesTitle, favourites});
    sections.append({QString(), {*tryTypingRow}});
    return sections;
}

QList<ActionSection> CommandPaletteModel::grouped(Rows rows)
{
    QList<ActionSection> sections;
    QHash<QString, qsizetype> positions;
    for (Shell::Action& row : rows) {
        const auto found = positions.constFind(row.group());
        if (found == positions.cend()) {
            positions.insert(row.group(), sections.size());
            sections.append({row.group(), {}});
            sections.last().actions.append(std::move(row));
        } else {
            sections[*found].actions.append(std::move(row));
        }
    }
    return sections;
}

void CommandPaletteModel::scheduleFileSearch()
{
    m_fileSearchTimer.stop();
    m_pendingFileSearch.reset();
    if (cancelFileSearch)
        cancelFileSearch();
    const quint64 generation = ++m_fileGeneration;

    const QString term = Base::trimmedOfSpacesAndTabs(m_query).toLower();
    Rows kept;
    for (const Shell::Action& row : std::as_const(m_fileResults)) {
        if (!term.isEmpty() && row.title().toLower().contains(term))
            kept.append(row);
    }
    if (kept.size() != m_fileResults.size()) {
        m_fileResults = kept;
        rank(true);
    }
    if (fileProvider && !term.isEmpty() && !isTypedPath(m_query)) {
        m_pendingFileSearch = PendingFileSearch{m_query, generation};
        m_fileSearchTimer.start();
    }
}

void CommandPaletteModel::runPendingFileSearch()
{
    if (!m_pendingFileSearch || !fileProvider)
        return;
    const PendingFileSearch search = *m_pendingFileSearch;
    m_pendingFileSearch.reset();
    m_fileSearchTimer.stop();
    QPointer<CommandPaletteModel> model(this);
    fileProvider(search.query, [model, generation = search.generation](const Rows& rows) {
        if (!model || model->m_fileGeneration != generation)
            return;
        model->m_fileResults = rows;
        model->rank(true);
    });
}

void CommandPaletteModel::scheduleLiveSearch()
{
    const quint64 generation = ++m_liveGeneration;
    if (!liveProvider)
        return;
    QPointer<CommandPaletteModel> model(this);
    liveProvider(m_query, [model, generation](const Rows& rows) {
        if (!model || model->m_liveGeneration != generation)
            return;
        if (rows.isEmpty() && model->m_liveResults.isEmpty())
            return;
        model->m_liveResults = rows;
        model->rank(true);
    });
}

void CommandPaletteModel::appendLateRows(const Rows& rows, quint64 forOpening)
{
    if (forOpening != m_openGeneration || rows.isEmpty())
        return;
    m_actions += rows;
    m_actionIndex.reset();
    m_lastMatched = {};
    rank(true);
}

void CommandPaletteModel::reload(const Rows& actions)
{
    setSelectionTarget(std::nullopt);
    ++m_openGeneration;
    m_actions = actions;
    m_actionIndex.reset();
    m_lastMatched = {};
    m_history = m_historyStore.load();
    m_fileResults.clear();
    m_liveResults.clear();
    const bool modesWereOn = m_argumentTarget || m_actionsTarget || !m_argumentText.isEmpty();
    m_argumentTarget.reset();
    m_argumentText.clear();
    m_actionsTarget.reset();
    if (modesWereOn) {
        emit argumentChanged();
        emit actionsTargetChanged();
    }
    setQuery(QString());
    rank(false);
    raiseFocusToken();
}

void CommandPaletteModel::prepareRanking()
{
    if (!m_actionIndex)
        m_actionIndex = ActionListIndex::of(m_actions);
}

void CommandPaletteModel::stopSearching()
{
    m_fileSearchTimer.stop();
    m_pendingFileSearch.reset();
    if (cancelFileSearch)
        cancelFileSearch();
    ++m_fileGeneration;
    if (cancelLiveSearch)
        cancelLiveSearch();
    ++m_liveGeneration;
}

std::optional<Shell::Action> CommandPaletteModel::selected() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_results.size())
        return std::nullopt;
    return m_results.at(m_selectedIndex);
}

void CommandPaletteModel::moveSelection(int step)
{
    if (m_results.isEmpty())
        return;
    selectionCameFromKeyboard = true;
    const int count = int(m_results.size());
    setSelectedIndex(((m_selectedIndex + step) % count + count) % count);
}

std::optional<int> CommandPaletteModel::index(const Shell::Action& row) const
{
    return positionOf(m_results, row.id());
}

std::optional<Shell::Action> CommandPaletteModel::favourite(int number) const
{
    if (!Base::trimmedOfSpacesAndTabs(m_query).isEmpty() || m_actionsTarget || number < 1 || number > favouriteLimit)
        return std::nullopt;
    for (const ActionSection& section : m_sections) {
        if (section.group == favouritesTitle)
            return number <= section.actions.size() ? std::optional(section.actions.at(number - 1)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> CommandPaletteModel::digit(const Shell::Action& row) const
{
    if (!Base::trimmedOfSpacesAndTabs(m_query).isEmpty() || m_actionsTarget)
        return std::nullopt;
    for (const ActionSection& section : m_sections) {
        if (section.group != favouritesTitle)
            continue;
        for (qsizetype i = 0; i < section.actions.size() && i < favouriteLimit; ++i) {
            if (section.actions.at(i).id() == row.id())
                return int(i + 1);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void CommandPaletteModel::beginArguments(const Shell::Action& row)
{
    if (!row.argumentPrompt() || row.requirement())
        return;
    m_argumentText.clear();
    m_argumentTarget = row;
    emit argumentChanged();
    raiseFocusToken();
}

void CommandPaletteModel::cancelArguments()
{
    m_argumentTarget.reset();
    m_argumentText.clear();
    emit argumentChanged();
    raiseFocusToken();
}

std::optional<QString> CommandPaletteModel::argumentProblem() const
{
    if (!m_argumentTarget || !m_argumentTarget->argumentPrompt() || !m_argumentTarget->argumentPrompt()->check)
        return std::nullopt;
    return m_argumentTarget->argumentPrompt()->check(m_argumentText);
}

void CommandPaletteModel::showActions(const Shell::Action& row)
{
    QList<Shell::ActionAlternate> verbs = row.more();
    if (extraVerbs)
        verbs += extraVerbs(row);
    if (verbs.isEmpty() || row.requirement())
        return;
    Rows verbRows;
    for (qsizetype i = 0; i < verbs.size(); ++i)
        verbRows.append(verbRow(row, verbs.at(i), i));
    m_actionsTarget = row;
    emit actionsTargetChanged();
    setList({{row.title(), verbRows}}, std::nullopt);
}

bool CommandPaletteModel::hasVerbs(const Shell::Action& row) const
{
    return !row.more().isEmpty() || (extraVerbs && !extraVerbs(row).isEmpty());
}

void CommandPaletteModel::hideActions()
{
    if (!m_actionsTarget)
        return;
    m_actionsTarget.reset();
    emit actionsTargetChanged();
    rank(false);
}

} // namespace Features::Palette
