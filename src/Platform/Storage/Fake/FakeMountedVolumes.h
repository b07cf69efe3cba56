#pragma once

#include "Platform/Storage/MountedVolumes.h"

#include <QMutex>

namespace Platform::Fake {

// Volumes a test sets; safe to read from any thread.
class FakeMountedVolumes : public MountedVolumes {
public:
    QList<Volume> current() override;

    void setVolumes(const QList<Volume>& volumes);
    int reads() const;

private:
    mutable QMutex m_mutex;
    QList<Volume> m_volumes;
    int m_reads = 0;
};

} // namespace Platform::Fake
