#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO nobody writes to, at `path`, gone with this object. Code that opens
// it to read would wait for ever; so that a test of such code ends and fails
// rather than hanging, a writer comes by once two seconds have passed, and
// then every few milliseconds, ending any reader's wait in its open.
class UnwrittenFifo {
public:
    explicit UnwrittenFifo(QString path)
        : m_path(std::move(path))
        , m_made(::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0)
        , m_rescue([this] { rescue(); })
    {
    }
    ~UnwrittenFifo()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_rescue.join();
        ::unlink(QFile::encodeName(m_path).constData());
    }
    UnwrittenFifo(const UnwrittenFifo&) = delete;
    UnwrittenFifo& operator=(const UnwrittenFifo&) = delete;

    const QString& path() const { return m_path; }
    bool isMade() const { return m_made; }

private:
    void rescue()
    {
        std::unique_lock lock(m_mutex);
        if (m_ended.wait_for(lock, std::chrono::seconds(2), [this] { return m_done; }))
            return;
        // Opens only where a reader waits, whose open then returns.
        while (!m_ended.wait_for(lock, std::chrono::milliseconds(5), [this] { return m_done; })) {
            const int writer = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        }
    }

    QString m_path;
    bool m_made;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_rescue;
};
