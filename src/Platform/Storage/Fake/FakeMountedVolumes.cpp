#include "Platform/Storage/Fake/FakeMountedVolumes.h"

namespace Platform::Fake {

QList<MountedVolumes::Volume> FakeMountedVolumes::current()
{
    const QMutexLocker lock(&m_mutex);
    ++m_reads;
    return m_volumes;
}

void FakeMountedVolumes::setVolumes(const QList<Volume>& volumes)
{
    const QMutexLocker lock(&m_mutex);
    m_volumes = volumes;
}

int FakeMountedVolumes::reads() const
{
    const QMutexLocker lock(&m_mutex);
    return m_reads;
}

} // namespace Platform::Fake
