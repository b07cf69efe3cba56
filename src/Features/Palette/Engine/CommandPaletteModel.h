#pragma once

#include "Features/Palette/Engine/ActionHistory.h"
#include "Features/Palette/Engine/ActionListIndex.h"
#include "Features/Palette/Engine/ActionMatcher.h"
#include "Features/Palette/Engine/ActionSection.h"
#include "Shell/Palette/Action.h"
#include "Shell/Palette/PaletteTarget.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace Features::Palette {

class ActionHistoryStore;

// The state behind the palette window: the query, the rows found for it in
// titled sections, the selected row, and the three passing modes (a typed
// argument, a row's verb list, a script's output). Rows come from the
// catalogue of the opening, typed commands, live searches, the file search
// and web fallbacks; answers that arrive late count only while they belong
// to the current query and opening. GUI thread only.
class CommandPaletteModel : public QObject {
    Q_OBJECT

public:
    using Rows = QList<Shell::Action>;
    using Deliver = std::function<void(const Rows&)>;
    static constexpr int fileSearchDelayMs = 150;
    static constexpr int recentLimit = 5;
    static constexpr int favouriteLimit = 9;

    explicit CommandPaletteModel(ActionHistoryStore& historyStore, QObject* parent = nullptr);
    ~CommandPaletteModel() override;

    // Filled by the controller before each reload.
    std::function<Rows(const QString&)> commandProvider;
    std::function<void(const QString&, Deliver)> fileProvider;
    std::function<Rows(const QString&)> fallbackProvider;
    std::function<void()> cancelFileSearch;
    std::function<void(const QString&, Deliver)> liveProvider;
    std::function<void()> cancelLiveSearch;
    std::function<QList<Shell::ActionAlternate>(const Shell::Action&)> extraVerbs;
    QStringList favouriteIDs;
    std::optional<Shell::Action> tryTypingRow;
    // The home folder typed paths start from.
    QString home;

    const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    bool showingOutput() const { return m_showingOutput; }
    void setShowingOutput(bool showing);
    const std::optional<Shell::Action>& argumentTarget() const { return m_argumentTarget; }
    const QString& argumentText() const { return m_argumentText; }
    void setArgumentText(const QString& text);
    const std::optional<Shell::Action>& actionsTarget() const { return m_actionsTarget; }
    const std::optional<Shell::PaletteTarget>& selectionTarget() const { return m_selectionTarget; }
    void setSelectionTarget(const std::optional<Shell::PaletteTarget>& target);
    const Rows& fileResults() const { return m_fileResults; }
    const Rows& liveResults() const { return m_liveResults; }
    const Rows& results() const { return m_results; }
    const QList<ActionSection>& sections() const { return m_sections; }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    bool selectionCameFromKeyboard = false;
    int focusToken() const { return m_focusToken; }

    const Rows& actions() const { return m_actions; }
    ActionHistory& history() { return m_history; }
    quint64 openGeneration() const { return m_openGeneration; }

    // A new opening with its catalogue rows.
    void reload(const Rows& actions);
    // Works out what ranking the rows at each keystroke needs once per list,
    // so that the first key does not pay for it.
    void prepareRanking();
    // Rows a catalogue loader finished for an opening; dropped when another
    // opening has begun or there are none.
    void appendLateRows(const Rows& rows, quint64 forOpening);
    void stopSearching();
    void rank(bool keepingSelection);
    // What the delayed file search timer runs.
    void runPendingFileSearch();
    bool hasPendingFileSearch() const { return m_pendingFileSearch.has_value(); }

    std::optional<Shell::Action> selected() const;
    void moveSelection(int step);
    std::optional<int> index(const Shell::Action& row) const;
    std::optional<Shell::Action> favourite(int number) const;
    std::optional<int> digit(const Shell::Action& row) const;

    void beginArguments(const Shell::Action& row);
    void cancelArguments();
    std::optional<QString> argumentProblem() const;
    bool isEnteringArguments() const { return m_argumentTarget.has_value(); }

    void showActions(const Shell::Action& row);
    void hideActions();
    // The row has verbs of its own or from the extra verbs.
    bool hasVerbs(const Shell::Action& row) const;

    // "No Tessary action for “query”".
    static QString noMatchTitle(const QString& trimmedQuery);

signals:
    void queryChanged();
    void showingOutputChanged();
    void argumentChanged();
    void actionsTargetChanged();
    void selectionTargetChanged();
    // Sections, results and the selected index.
    void listChanged();
    void selectedIndexChanged();
    void focusTokenChanged();

private:
    struct PendingFileSearch {
        QString query;
        quint64 generation;
    };

    void queryDidChange();
    Rows candidates(const QString& trimmed) const;
    QList<ActionSection> emptySections() const;
    static QList<ActionSection> grouped(Rows rows);
    void scheduleFileSearch();
    void scheduleLiveSearch();
    bool isTypedPath(const QString& text) const;
    void setList(QList<ActionSection> sections, const std::optional<QString>& selectedID);
    void raiseFocusToken();

    ActionHistoryStore& m_historyStore;
    QString m_query;
    bool m_showingOutput = false;
    std::optional<Shell::Action> m_argumentTarget;
    QString m_argumentText;
    std::optional<Shell::Action> m_actionsTarget;
    std::optional<Shell::PaletteTarget> m_selectionTarget;
    Rows m_fileResults;
    Rows m_liveResults;
    Rows m_results;
    QList<ActionSection> m_sections;
    int m_selectedIndex = 0;
    int m_focusToken = 0;
    Rows m_actions;
    // Each row's place in id order, worked out at the first typed key.
    mutable std::optional<ActionListIndex> m_actionIndex;
    // What the last query matched in `m_actions`, for the next keystroke.
    mutable ActionMatcher::Matched m_lastMatched;
    ActionHistory m_history;
    quint64 m_liveGeneration = 0;
    quint64 m_fileGeneration = 0;
    quint64 m_openGeneration = 0;
    std::optional<PendingFileSearch> m_pendingFileSearch;
    QTimer m_fileSearchTimer;
};

} // namespace Features::Palette
