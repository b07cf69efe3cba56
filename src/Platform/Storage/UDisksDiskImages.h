#pragma once

#include "Platform/Storage/DiskImageBackend.h"

#include <QMap>
#include <QVariantMap>

namespace Platform::Linux {

// Disk images through udisks2 on the system bus: loop devices set up with
// Manager.LoopSetup (read-only), their file systems mounted with
// Filesystem.Mount, released with Unmount and Loop.Delete.
class UDisksDiskImages : public DiskImageBackend {
public:
    // An empty address means the system bus.
    explicit UDisksDiskImages(QString busAddress = {});

    std::optional<QList<LoopDevice>> loopDevices(Timeout timeout) override;
    Base::Result<QString> setUpLoop(const QString& imagePath, Timeout timeout) override;
    Base::Result<QString> mount(const QString& filesystem, Timeout timeout) override;
    Base::Result<void> unmount(const QString& filesystem, Timeout timeout) override;
    Base::Result<void> deleteLoop(const QString& loop, Timeout timeout) override;
    void watch(QObject* context, std::function<void()> changed) override;

    // Object path, then interface, then its properties (BusManagedObjects).
    using Objects = QMap<QString, QMap<QString, QVariantMap>>;
    // The loop devices among the objects of GetManagedObjects; a loop with
    // no backing file is left out.
    static QList<LoopDevice> loopsOf(const Objects& objects);
    // A byte string of udisks ("ay", ending in a NUL) as a path.
    static QString pathOf(const QVariant& bytes);
    // A list of them ("aay").
    static QStringList pathsOf(const QVariant& list);

private:
    QString m_busAddress;
};

} // namespace Platform::Linux
