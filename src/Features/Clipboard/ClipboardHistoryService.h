#pragma once

#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardEntry.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QTimer;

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
// period, and every change goes to the store. GUI thread only.
class ClipboardHistoryService : public QObject {
    Q_OBJECT
public:
    // The link cleaner: the text without tracking parameters, or nothing
    // when there were none.
    using LinkCleaning = std::function<std::optional<QString>(const QString&)>;

    ClipboardHistoryService(ClipboardStore& store, ClipboardMonitor& monitor, const ClipboardSettings& settings,
                            LinkCleaning cleanLink = {}, std::function<QDateTime()> now = {}, QObject* parent = nullptr);

    const QList<ClipboardEntry>& entries() const { return m_entries; }
    bool isRunning() const { return m_running; }
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }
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
    QList<ClipboardEntry> entriesMatching(const QString& query) const;
    void applyEntryLimit();
    void applyRetention(const QDateTime& now);
    // Retention now and every hour, whether or not recording is on.
    void startRetentionSchedule();
    void stopRetentionSchedule();
    // Rewrites the clipboard's plain text; false (with the reason in
    // `lastTransformFailure`) when there is none or nothing changed. The new
    // text is recorded as a copy of its own.
    bool transformPasteboard(const ClipboardTransform& transform);
    // Puts the rewritten text on the clipboard; false leaves it untouched.
    bool apply(const ClipboardTransform& transform, const QString& text);
    const std::optional<QString>& lastTransformFailure() const { return m_lastTransformFailure; }
    void setLastTransformFailure(std::optional<QString> failure);

    // (Re)binds "clipboard.plainTextPasteShortcut"; there is no built-in one.
    void registerPlainTextPasteShortcut(Core::ShortcutRegistry& registry, Paster& paster);
    std::optional<uint32_t> plainTextPasteShortcutID() const { return m_plainTextPasteShortcutID; }

    // Pinned first, then later `lastUsedAt` first; stable.
    static void sortEntries(QList<ClipboardEntry>& entries);
    // Keeps every pinned entry and the first `limit` unpinned ones.
    static void trimToLimit(QList<ClipboardEntry>& entries, int limit);

signals:
    void entriesChanged();
    void runningChanged(bool running);
    void blockedCountChanged(int count);
    void lastTransformFailureChanged();

private:
    void publish(QList<ClipboardEntry> entries);

    ClipboardStore& m_store;
    ClipboardMonitor& m_monitor;
    const ClipboardSettings& m_settings;
    LinkCleaning m_cleanLink;
    std::function<QDateTime()> m_now;
    QList<ClipboardEntry> m_entries;
    bool m_running = false;
    bool m_paused = false;
    int m_blockedCount = 0;
    std::optional<QString> m_lastTransformFailure;
    QTimer* m_retentionTimer = nullptr;
    std::optional<uint32_t> m_plainTextPasteShortcutID;
};

} // namespace Features::Clipboard
