#pragma once

#include "Platform/Storage/Trash.h"

#include <QMutex>
#include <QStringList>

namespace Platform::Fake {

// A Trash in memory. Emptying keeps the items a test asked to keep and can put
// new ones in, as if something was thrown away meanwhile.
class FakeTrash : public Trash {
public:
    Base::Result<TrashMeasurement> measure() override;
    Base::Result<TrashEmptying> empty() override;
    // Moves nothing: gives "/trash/files/<name>" and notes the path, or fails
    // for a path a test refused.
    Base::Result<QString> moveToTrash(const QString& folder, const QString& name) override;
    Base::Result<void> putBack(const QString& trashed, const QString& folder, const QString& name) override;

    void refuseMoving(const QString& path);
    QStringList moved() const;

    void setItems(const QList<std::optional<qint64>>& sizes);
    // Every measurement fails with `error`; an empty text makes it readable again.
    void setUnreadable(const QString& error);
    // Emptying leaves the first `count` items and reports `error`.
    void keepOnEmptying(int count, const QString& error);

    int measureCount() const;
    int emptyCount() const;

private:
    mutable QMutex m_mutex;
    QList<std::optional<qint64>> m_items;
    QList<std::optional<qint64>> m_addedWhileEmptying;
    QString m_unreadable;
    QString m_emptyingFailure;
    int m_kept = 0;
    QString m_keptError;
    QStringList m_refused;
    QStringList m_moved;
    int m_measureCount = 0;
    int m_emptyCount = 0;
};

} // namespace Platform::Fake
