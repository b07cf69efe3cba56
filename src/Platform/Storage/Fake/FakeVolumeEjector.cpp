#include "Platform/Storage/Fake/FakeVolumeEjector.h"

namespace Platform::Fake {

void FakeVolumeEjector::eject(const QString& deviceName, std::function<void(Base::Result<void>)> done)
{
    m_ejected.append(deviceName);
    if (m_refusals.contains(deviceName))
        done(Base::failure(m_refusals.value(deviceName)));
    else
        done({});
}

} // namespace Platform::Fake
