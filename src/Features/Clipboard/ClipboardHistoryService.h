#pragma once

#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardMatches.h"
#include "Shell/Services/ClipboardHistoryPause.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace Base {
class QueuedWork;
}

namespace Core {
class ShortcutRegistry;
}

namespace Features::Clipboard {

class ClipboardMonitor;
class ClipboardSettings;
class ClipboardStore;
class ClipboardTransform;
class Paster;

// The clipboard history while the application runs: pinned entries first,
// then the most recently used; a repeated copy folds into the entry already
// holding it; the list keeps within the entry limit and the retention
// period, and every change goes to the store. GUI thread only. The stored
// history is decoded on a queue of its own; copies taken before it arrives
// are merged into it then, and nothing is saved until it has. Other features
// pause it through `Shell::ClipboardHistoryPause`.
class ClipboardHistoryService : public QObject, public Shell::ClipboardHistoryPause {
    Q_OBJECT
public:
    ClipboardHistoryService(ClipboardStore& store, ClipboardMonitor& monitor, const ClipboardSettings& settings,
                            std::function<QDateTime()> now = {}, QObject* parent = nullptr);

    ~ClipboardHistoryService() override;

    const QList<ClipboardEntry>& entries() const { return m_entries; }
    bool isLoaded() const { return m_loaded; }
    // Waits for the stored history and merges it now (before a last save).
    void finishLoading();
    bool isRunning() const { return m_running; }
    bool isPaused() const;
    void setPaused(bool paused) override;
    bool isRecording() const override { return m_running && !isPaused(); }
    int blockedCount() const { return m_blockedCount; }
    ClipboardMonitor& monitor() const { return m_monitor; }
    ClipboardStore& store() const { return m_store; }

    void start();
    void stop();
    void record(const ClipboardCapture& capture);
    void touch(const QUuid& id);
    void togglePin(const QUuid& id);
    void remove(const QUuid& id);
    void clearUnpinned();
    // The entries whose text holds the query, in history order. When the
    // previous search of the same history found a query this one holds,
    // only its matches are searched again.
    ClipboardMatches matching(const QString& query, const ClipboardMatches& previous = {}) const;
    void applyEntryLimit();
    void applyRetention(const QDateTime& now);
    // Retention now and every hour, whether or not recording is on.
    void startRetentionSchedule();
    void stopRetentionSchedule();
    // Rewrites the clipboard's plain text, read on a queue (its owner may not
    // answer); `done` is told on the GUI thread whether it changed, false
    // (with the reason in `lastTransformFailure`) when there is none or
    // nothing changed. The new text is recorded as a copy of its own.
    void transformPasteboard(const ClipboardTransform& transform, std::function<void(bool changed)> done = {});
    // Puts the rewritten text on the clipboard; false leaves it untouched.
    bool apply(const ClipboardTransform& transform, const QString& text);
    const std::optional<QString>& lastTransformFailure() const { return m_lastTransformFailure; }
    void setLastTransformFailure(std::optional<QString> failure);

    // (Re)binds "clipboard.plainTextPasteShortcut"; there is no built-in one.
    void registerPlainTextPasteShortcut(Core::ShortcutRegistry& registry, Paster& paster);

    // Pinned first, then later `lastUsedAt` first; stable.
    static void sortEntries(QList<ClipboardEntry>& entries);
    // Keeps every pinned entry and the first `limit` unpinned ones.
    static void trimToLimit(QList<ClipboardEntry>& entries, int limit);

signals:
    void entriesChanged();
    void loaded();
    void runningChanged(bool running);
    void blockedCountChanged(int count);

private:
    struct Loading;

    void publish(QList<ClipboardEntry> entries);
    void startLoading();
    void merge(QList<ClipboardEntry> stored, const QHash<QString, qsizetype>& indexByKey);
    // Folds new entries' search text now, so no keystroke pays for it.
    void indexForSearch();

    ClipboardStore& m_store;
    ClipboardMonitor& m_monitor;
    const ClipboardSettings& m_settings;
    std::function<QDateTime()> m_now;
    QList<ClipboardEntry> m_entries;
    bool m_loaded = false;
    // Cleared before the stored history arrived: its unpinned entries go too.
    bool m_clearedWhileLoading = false;
    std::shared_ptr<Loading> m_loading;
    bool m_running = false;
    int m_blockedCount = 0;
    std::optional<QString> m_lastTransformFailure;
    // Each entry's folded search text in UTF-8, by id (an id's payload never
    // changes), and all of them side by side in the order of the entries:
    // entry i's text ends at m_searchEnds[i], the next one's begins there.
    QHash<QUuid, QByteArray> m_searchable;
    QByteArray m_searchBytes;
    std::vector<qsizetype> m_searchEnds;
    QTimer* m_retentionTimer = nullptr;
    std::optional<uint32_t> m_plainTextPasteShortcutID;
    // Last, so a running load or read ends before what it uses goes.
    std::unique_ptr<Base::QueuedWork> m_loadWork;
    std::unique_ptr<Base::QueuedWork> m_transformRead;
};

} // namespace Features::Clipboard
