#pragma once

#include "Platform/Storage/CloneProbe.h"

#include <QHash>
#include <QMutex>

namespace Platform::Fake {

// Clone information as a test sets it, by path; nothing for other paths.
class FakeCloneProbe : public CloneProbe {
public:
    std::optional<Info> read(const QString& path) const override
    {
        const QMutexLocker lock(&m_mutex);
        return m_infos.contains(path) ? std::optional<Info>(m_infos.value(path)) : std::nullopt;
    }

    void set(const QString& path, const Info& info)
    {
        const QMutexLocker lock(&m_mutex);
        m_infos.insert(path, info);
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, Info> m_infos;
};

} // namespace Platform::Fake
