#pragma once

#include "Platform/Storage/DiskImageBackend.h"

#include <QHash>
#include <QSet>
#include <QMutex>

namespace Platform::Fake {

// Loop devices a test sets; a loop set up gets the volumes a test gave its
// file, each mounted under `mountRoot` when asked. Records every call.
// Safe from several threads.
class FakeDiskImages : public DiskImageBackend {
public:
    std::optional<QList<LoopDevice>> loopDevices(Timeout timeout) override;
    Base::Result<QString> setUpLoop(const QString& imagePath, Timeout timeout) override;
    Base::Result<QString> mount(const QString& filesystem, Timeout timeout) override;
    Base::Result<void> unmount(const QString& filesystem, Timeout timeout) override;
    Base::Result<void> deleteLoop(const QString& loop, Timeout timeout) override;
    void watch(QObject* context, std::function<void()> changed) override;

    void setLoops(std::optional<QList<LoopDevice>> loops);
    // What a loop set up on `imagePath` holds: volumes by file-system
    // object, their names under the mount root.
    void setImage(const QString& imagePath, QStringList volumeNames);
    void setMountRoot(const QString& root);
    void setUid(qint64 uid);
    void refuse(const QString& member, const QString& object);
    QStringList calls() const;
    // Calls what `watch` was given.
    void change();

private:
    mutable QMutex m_lock;
    std::optional<QList<LoopDevice>> m_loops = QList<LoopDevice>{};
    QHash<QString, QStringList> m_images;
    QHash<QString, QString> m_volumeNames;
    QString m_mountRoot;
    qint64 m_uid = 0;
    QSet<QString> m_refusals;
    QStringList m_calls;
    QList<std::function<void()>> m_watchers;
};

} // namespace Platform::Fake
