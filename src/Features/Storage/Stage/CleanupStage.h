#pragma once

#include "Features/Storage/Stage/CleanupHistory.h"
#include "Features/Storage/Stage/CleanupRules.h"
#include "Features/Storage/Stage/StagedItem.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

namespace Platform {
class Trash;
}

namespace Base {
class StoreFile;
}

namespace Core {
class DiskActivityLog;
}

namespace Features::Storage {


// The one list of what the storage pages are about to remove, the rules
// every path on it must pass, and the road to the Trash with its history of
// what can be put back. On the GUI thread; only the history is stored.
class CleanupStage : public QObject {
    Q_OBJECT
public:
    struct Environment {
        Platform::Trash* trash = nullptr; // nothing can be moved without one
        QString historyPath; // not stored when empty
        Core::DiskActivityLog* activityLog = nullptr;
        // Folders emptied entry by entry rather than moved, and the places
        // inside them that stay (the AI models in the user caches).
        QStringList emptiedNotMoved;
        QStringList keptWhenEmptying;
        std::function<void(const QSet<QString>&)> forget; // tells the storage service what went
        std::function<QDateTime()> now;
    };

    // Without an environment nothing can be moved and no history is kept.
    explicit CleanupStage(CleanupRules rules, QObject* parent = nullptr);
    CleanupStage(CleanupRules rules, Environment environment, QObject* parent = nullptr);
    ~CleanupStage() override;

    // The person's: their Trash, the support folder's history, the user
    // caches emptied but their AI models kept, and `forget` told what went.
    static Environment personalEnvironment(Platform::Trash& trash, Core::DiskActivityLog& activityLog,
                                           std::function<void(const QSet<QString>&)> forget);

    const QList<StagedItem>& items() const { return m_items; }
    const QStringList& failures() const { return m_failures; }
    int leftBehind() const { return m_leftBehind; }
    const CleanupHistory& history() const { return m_history; }
    const CleanupRules& rules() const { return m_rules; }

    // True when the item is on the stage afterwards; false when the rules
    // refuse its path.
    bool stage(const StagedItem& item);
    void unstage(const QString& path);
    bool contains(const QString& path) const;
    void clear();
    qint64 total() const;

    void moveAllToTrash();
    // Names what a page chose but the rules refused, beside the move's own failures.
    void addFailures(const QStringList& names);
    void putBack();
    // Entries of the last cleanup that can go back now.
    QList<TrashedItem> restorable() const;

    // The cleanup's line in the activity log.
    static QString summary(const QList<StagedItem>& items);

signals:
    void itemsChanged();
    void failuresChanged();
    void leftBehindChanged();
    void historyChanged();

private:
    struct Emptying {
        QList<TrashedItem> trashed;
        int leftBehind = 0;
    };

    void setItems(QList<StagedItem> items);
    void setFailures(QStringList failures);
    void setLeftBehind(int leftBehind);
    void setHistory(CleanupHistory history);

    bool isEmptiedNotMoved(const QString& path) const;
    Emptying trashContents(const QString& root) const;
    // Checks the entry itself and where it leads, then moves the entry.
    Base::Result<QString> moveToTrash(const QString& path) const;
    bool passesAsItselfAndResolved(const QString& path, QString* folder, QString* name) const;
    void loadHistory();
    void saveHistory() const;

    CleanupRules m_rules;
    Environment m_environment;
    QList<StagedItem> m_items;
    QStringList m_failures;
    int m_leftBehind = 0;
    CleanupHistory m_history;
    // Absent when nothing is stored.
    std::unique_ptr<Base::StoreFile> m_historyFile;
};

} // namespace Features::Storage
