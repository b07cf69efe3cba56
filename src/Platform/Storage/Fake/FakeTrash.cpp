#include "Platform/Storage/Fake/FakeTrash.h"

namespace Platform::Fake {

Base::Result<TrashMeasurement> FakeTrash::measure()
{
    QMutexLocker lock(&m_mutex);
    ++m_measureCount;
    if (!m_unreadable.isEmpty())
        return Base::failure(m_unreadable);
    return TrashMeasurement{m_items};
}

Base::Result<TrashEmptying> FakeTrash::empty()
{
    QMutexLocker lock(&m_mutex);
    ++m_emptyCount;
    if (!m_emptyingFailure.isEmpty())
        return Base::failure(m_emptyingFailure);
    const int kept = std::min(m_kept, int(m_items.size()));
    m_items = m_items.mid(0, kept) + m_addedWhileEmptying;
    m_addedWhileEmptying.clear();
    return TrashEmptying{kept, kept > 0 ? m_keptError : QString()};
}

void FakeTrash::setItems(const QList<std::optional<qint64>>& sizes)
{
    QMutexLocker lock(&m_mutex);
    m_items = sizes;
}

void FakeTrash::setUnreadable(const QString& error)
{
    QMutexLocker lock(&m_mutex);
    m_unreadable = error;
}

void FakeTrash::keepOnEmptying(int count, const QString& error)
{
    QMutexLocker lock(&m_mutex);
    m_kept = count;
    m_keptError = error;
}

int FakeTrash::measureCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_measureCount;
}

int FakeTrash::emptyCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_emptyCount;
}

Base::Result<QString> FakeTrash::moveToTrash(const QString& folder, const QString& name)
{
    QMutexLocker lock(&m_mutex);
    const QString path = folder + u'/' + name;
    if (m_refused.contains(path))
        return Base::failure(QStringLiteral("Operation not permitted"));
    m_moved.append(path);
    return QStringLiteral("/trash/files/") + name;
}

Base::Result<void> FakeTrash::putBack(const QString&, const QString& folder, const QString& name)
{
    QMutexLocker lock(&m_mutex);
    m_moved.removeAll(folder + u'/' + name);
    return {};
}

void FakeTrash::refuseMoving(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    m_refused.append(path);
}

QStringList FakeTrash::moved() const
{
    QMutexLocker lock(&m_mutex);
    return m_moved;
}

} // namespace Platform::Fake
