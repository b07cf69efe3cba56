#pragma once

#include "Platform/Desktop/Files/Thumbnailer.h"

#include <QMutex>
#include <QStringList>

namespace Platform::Fake {

// Makes no preview; records what it was asked for.
class FakeThumbnailer : public Thumbnailer {
public:
    bool make(const QString& path, const QString&, QSize) override
    {
        const QMutexLocker lock(&m_mutex);
        m_asked.append(path);
        return false;
    }
    QStringList asked() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_asked;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_asked;
};

} // namespace Platform::Fake
