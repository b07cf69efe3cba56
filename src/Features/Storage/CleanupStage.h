#pragma once

#include "Features/Storage/CleanupRules.h"
#include "Features/Storage/StagedItem.h"

#include <QList>
#include <QObject>
#include <QStringList>

namespace Features::Storage {

// The one list of what the storage pages are about to remove, and the rules
// every path on it must pass. Held in memory only, on the GUI thread.
class CleanupStage : public QObject {
    Q_OBJECT
public:
    explicit CleanupStage(CleanupRules rules, QObject* parent = nullptr);

    static CleanupStage& shared();

    const QList<StagedItem>& items() const { return m_items; }
    const QStringList& failures() const { return m_failures; }
    int leftBehind() const { return m_leftBehind; }
    const CleanupRules& rules() const { return m_rules; }

    // True when the item is on the stage afterwards; false when the rules
    // refuse its path.
    bool stage(const StagedItem& item);
    void unstage(const QString& path);
    bool contains(const QString& path) const;
    void clear();
    qint64 total() const;

signals:
    void itemsChanged();
    void failuresChanged();
    void leftBehindChanged();

protected:
    void setItems(QList<StagedItem> items);
    void setFailures(QStringList failures);
    void setLeftBehind(int leftBehind);

private:
    CleanupRules m_rules;
    QList<StagedItem> m_items;
    QStringList m_failures;
    int m_leftBehind = 0;
};

} // namespace Features::Storage
