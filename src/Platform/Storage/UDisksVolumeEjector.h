#pragma once

#include "Platform/Storage/VolumeEjector.h"

#include <QDBusConnection>
#include <QVariantMap>

namespace Platform::Linux {

// Ejects through udisks2 on the system bus: unmounts the file system, then
// ejects the drive's medium or powers the drive off, as the drive allows.
// Every call is asynchronous; the daemon's refusal is passed on as its reason.
class UDisksVolumeEjector : public VolumeEjector {
public:
    // An empty address means the system bus.
    explicit UDisksVolumeEjector(QString busAddress = {});

    void eject(const QString& deviceName, std::function<void(Base::Result<void>)> done) override;

    // udisks2's object path of a block device ("dm-0" is ".../dm_2d0").
    static QString blockObjectPath(const QString& deviceName);
    // How the drive's properties let it be released: "Eject", "PowerOff" or
    // neither (empty).
    static QString releaseMethodOf(const QVariantMap& drive);
    // The drive a block device's Drive property names; empty for none.
    static QString drivePathOf(const QVariant& value);

private:
    QDBusConnection connection() const;

    QString m_busAddress;
};

} // namespace Platform::Linux
