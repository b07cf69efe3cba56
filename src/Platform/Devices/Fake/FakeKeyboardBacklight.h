#pragma once

#include "Platform/Devices/KeyboardBacklight.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace Platform::Fake {

// A keyboard light a test sets; none until set. Counts the questions asked
// of it on the GUI thread, where the real one may wait for the desktop.
class FakeKeyboardBacklight : public KeyboardBacklight {
public:
    void setPresent(std::optional<double> level)
    {
        QMutexLocker lock(&m_lock);
        m_level = level;
    }
    QList<double> sent() const
    {
        QMutexLocker lock(&m_lock);
        return m_sent;
    }

    // Readings fail with this sentence until it is cleared, as when the
    // power service does not answer.
    void setUnanswered(const QString& sentence)
    {
        QMutexLocker lock(&m_lock);
        m_unanswered = sentence;
    }

    Base::Result<std::optional<double>> level() override
    {
        noteThread();
        QMutexLocker lock(&m_lock);
        if (!m_unanswered.isEmpty())
            return Base::failure(m_unanswered);
        return m_level;
    }
    bool setLevel(double level) override
    {
        noteThread();
        QMutexLocker lock(&m_lock);
        if (!m_level)
            return false;
        m_sent.append(level);
        m_level = std::clamp(level, 0.0, 1.0);
        return true;
    }

    std::atomic<int> askedOnGuiThread = 0;

private:
    void noteThread()
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++askedOnGuiThread;
    }

    mutable QMutex m_lock;
    std::optional<double> m_level;
    QString m_unanswered;
    QList<double> m_sent;
};

} // namespace Platform::Fake
