#pragma once

#include "Features/Processes/Page/ProcessColumn.h"
#include "Features/Processes/ProcessTreeRow.h"

#include <QList>
#include <QSet>

#include <optional>

namespace Features::Processes {

// What the Processes page shows of a sample and what the person chose on it:
// the scope, the search, the order, flat or as a tree with its open
// branches, and the selection. Lives as long as the page; never stored.
class ProcessesPageModel {
public:
    enum class Scope { applications, mine, all };
    struct SortKey {
        ProcessColumn column = ProcessColumn::cpu;
        bool descending = true;
        bool operator==(const SortKey&) const = default;
    };

    static QString scopeText(Scope scope);
    static std::optional<Scope> scopeFrom(const QString& text);

    Scope scope = Scope::applications;
    QString search;
    QList<SortKey> sortOrder{SortKey{}};
    std::optional<qint32> selection;

    bool showsTree() const { return m_showsTree; }
    const QSet<qint32>& expanded() const { return m_expanded; }
    // The first switch to the tree opens every top-level branch one level,
    // from the whole list; later switches keep what the person opened.
    void setShowsTree(bool shows, const QList<RunningProcess>& all);
    // One level, or with `wholeBranch` everything below the row too.
    void toggleExpansion(const ProcessTreeRow& row, bool wholeBranch, const QList<RunningProcess>& all);

    // The scope and the search over the name, in the list's order.
    QList<RunningProcess> filtered(const QList<RunningProcess>& all) const;
    // Stable: the first key decides, the later ones break ties.
    QList<RunningProcess> sorted(const QList<RunningProcess>& processes) const;
    // The table's rows: flat at depth 0, or the tree of what passed the filter.
    QList<ProcessTreeRow> rows(const QList<RunningProcess>& all) const;
    std::optional<RunningProcess> selected(const QList<RunningProcess>& all) const;

    static QString subtitle(qsizetype shown, qsizetype total);
    static QString forceQuitTitle(const QString& name);
    static QString forceQuitMessage();
    static QString treeQuitTitle(const QString& name);
    static QString treeQuitMessage(const QList<RunningProcess>& plan, const QString& name);
    static QString treeQuitButton(const QList<RunningProcess>& plan);

private:
    bool m_showsTree = false;
    bool m_hasSeededExpansion = false;
    QSet<qint32> m_expanded;
};

} // namespace Features::Processes
