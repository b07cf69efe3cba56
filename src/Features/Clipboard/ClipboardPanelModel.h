#pragma once

#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardMatches.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Clipboard {

class ClipboardHistoryService;
class ClipboardTransform;

// What the clipboard panel shows: the search text, the history entries that
// match it, which one is selected and the footer's two notices. Follows the
// history on a later pass of the event loop, also while the panel is hidden.
// GUI thread only.
class ClipboardPanelModel : public QObject {
    Q_OBJECT
public:
    explicit ClipboardPanelModel(ClipboardHistoryService& service, QObject* parent = nullptr);

    ClipboardHistoryService& service() const { return m_service; }

    const QString& query() const { return m_query; }
    // A different text searches again and selects the first row; the same
    // text again changes nothing.
    void setQuery(const QString& query);

    const ClipboardMatches& results() const { return m_results; }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    // Nothing when the index lies outside the results.
    std::optional<ClipboardEntry> selectedEntry() const;

    bool needsAccessibilityNotice() const { return m_needsAccessibilityNotice; }
    void setNeedsAccessibilityNotice(bool needed);
    const std::optional<QString>& failureNotice() const { return m_failureNotice; }
    void setFailureNotice(std::optional<QString> notice);
    // Renewed at every reset; the view focuses its search field on a change.
    const QUuid& focusToken() const { return m_focusToken; }

    // The panel opens: empty search, first row, no notices, focus to search.
    void reset();
    // Searches again, keeping the same entry selected where it still shows.
    void refresh();
    // Clamped to the rows, without wrapping.
    void moveSelection(int step);
    // Selects the row of the entry with this id, if one shows it.
    void select(const QUuid& id);
    void deleteSelection();
    void togglePinOfSelection();
    // Puts the rewritten text of a text entry on the clipboard; the reason
    // for a failure becomes the failure notice.
    void transform(const ClipboardTransform& transform, const ClipboardEntry& entry);

signals:
    void queryChanged();
    void resultsChanged();
    void selectionChanged();
    void noticesChanged();
    void focusTokenChanged();

private:
    ClipboardHistoryService& m_service;
    QString m_query;
    ClipboardMatches m_results;
    int m_selectedIndex = 0;
    bool m_needsAccessibilityNotice = false;
    std::optional<QString> m_failureNotice;
    QUuid m_focusToken = QUuid::createUuid();
};

} // namespace Features::Clipboard
