#pragma once

#include "Platform/Storage/VolumeEjector.h"

#include <QHash>
#include <QStringList>

namespace Platform::Fake {

// Ejects nothing: answers at once, with the reason a test set for the
// device or with success, and records the names asked for.
class FakeVolumeEjector : public VolumeEjector {
public:
    void eject(const QString& deviceName, std::function<void(Base::Result<void>)> done) override;

    void refuse(const QString& deviceName, const QString& reason) { m_refusals.insert(deviceName, reason); }
    const QStringList& ejected() const { return m_ejected; }

private:
    QHash<QString, QString> m_refusals;
    QStringList m_ejected;
};

} // namespace Platform::Fake
