#include "Platform/Storage/Fake/FakeDiskImages.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>

namespace Platform::Fake {

std::optional<QList<LoopDevice>> FakeDiskImages::loopDevices(Timeout)
{
    QMutexLocker locker(&m_lock);
    m_calls.append(QStringLiteral("GetManagedObjects"));
    return m_loops;
}

Base::Result<QString> FakeDiskImages::setUpLoop(const QString& imagePath, Timeout)
{
    QMutexLocker locker(&m_lock);
    m_calls.append(QStringLiteral("LoopSetup ") + imagePath);
    if (m_refusals.contains(QStringLiteral("LoopSetup ") + imagePath) || !m_loops)
        return Base::failure(QStringLiteral("Not a disk image."));
    LoopDevice loop;
    loop.object = QStringLiteral("/org/freedesktop/UDisks2/block_devices/loop%1").arg(m_loops->size());
    loop.backingFile = imagePath;
    loop.setupByUid = m_uid;
    const QStringList names = m_images.value(imagePath);
    for (qsizetype index = 0; index < names.size(); ++index) {
        const QString filesystem = loop.object + QStringLiteral("p%1").arg(index + 1);
        m_volumeNames.insert(filesystem, names.at(index));
        loop.volumes.append({filesystem, {}});
    }
    m_loops->append(loop);
    return loop.object;
}

Base::Result<QString> FakeDiskImages::mount(const QString& filesystem, Timeout)
{
    QMutexLocker locker(&m_lock);
    m_calls.append(QStringLiteral("Mount ") + filesystem);
    if (m_refusals.contains(QStringLiteral("Mount ") + filesystem) || !m_loops)
        return Base::failure(QStringLiteral("Cannot mount."));
    for (LoopDevice& loop : *m_loops)
        for (LoopDevice::Volume& volume : loop.volumes)
            if (volume.filesystem == filesystem) {
                volume.mountPoints = {m_mountRoot + u'/' + m_volumeNames.value(filesystem)};
                return volume.mountPoints.first();
            }
    return Base::failure(QStringLiteral("No such file system."));
}

Base::Result<void> FakeDiskImages::unmount(const QString& filesystem, Timeout)
{
    QMutexLocker locker(&m_lock);
    m_calls.append(QStringLiteral("Unmount ") + filesystem);
    if (m_refusals.contains(QStringLiteral("Unmount ") + filesystem))
        return Base::failure(QStringLiteral("Target is busy."));
    if (m_loops)
        for (LoopDevice& loop : *m_loops)
            for (LoopDevice::Volume& volume : loop.volumes)
                if (volume.filesystem == filesystem)
                    volume.mountPoints.clear();
    return {};
}

Base::Result<void> FakeDiskImages::deleteLoop(const QString& object, Timeout)
{
    QMutexLocker locker(&m_lock);
    m_calls.append(QStringLiteral("Delete ") + object);
    if (m_refusals.contains(QStringLiteral("Delete ") + object))
        return Base::failure(QStringLiteral("Device is busy."));
    if (m_loops)
        m_loops->removeIf([&object](const LoopDevice& loop) { return loop.object == object; });
    return {};
}

void FakeDiskImages::watch(QObject* context, std::function<void()> changed)
{
    QMutexLocker locker(&m_lock);
    m_watchers.append([context = QPointer<QObject>(context), changed = std::move(changed)] {
        if (context)
            changed();
    });
}

void FakeDiskImages::setLoops(std::optional<QList<LoopDevice>> loops)
{
    QMutexLocker locker(&m_lock);
    m_loops = std::move(loops);
}

void FakeDiskImages::setImage(const QString& imagePath, QStringList volumeNames)
{
    QMutexLocker locker(&m_lock);
    m_images.insert(imagePath, std::move(volumeNames));
}

void FakeDiskImages::setMountRoot(const QString& root)
{
    QMutexLocker locker(&m_lock);
    m_mountRoot = root;
}

void FakeDiskImages::setUid(qint64 uid)
{
    QMutexLocker locker(&m_lock);
    m_uid = uid;
}

void FakeDiskImages::refuse(const QString& member, const QString& object)
{
    QMutexLocker locker(&m_lock);
    m_refusals.insert(member + u' ' + object);
}

QStringList FakeDiskImages::calls() const
{
    QMutexLocker locker(&m_lock);
    return m_calls;
}

void FakeDiskImages::change()
{
    QList<std::function<void()>> watchers;
    {
        QMutexLocker locker(&m_lock);
        watchers = m_watchers;
    }
    for (const auto& watcher : watchers)
        watcher();
}

} // namespace Platform::Fake
