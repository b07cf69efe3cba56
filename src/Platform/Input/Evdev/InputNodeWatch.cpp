#include "Platform/Input/Evdev/InputNodeWatch.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace Platform::Linux {

InputNodeWatch::InputNodeWatch(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder)) {}

InputNodeWatch::~InputNodeWatch()
{
    stop();
}

bool InputNodeWatch::start()
{
    if (m_inotify >= 0)
        return true;
    m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0)
        return false;
    // A node is made by udev (IN_CREATE) or moved into place (IN_MOVED_TO).
    if (::inotify_add_watch(m_inotify, QFile::encodeName(m_folder).constData(), IN_CREATE | IN_MOVED_TO) < 0) {
        ::close(m_inotify);
        m_inotify = -1;
        return false;
    }
    m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InputNodeWatch::readEvents);
    return true;
}

void InputNodeWatch::stop()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_inotify >= 0)
        ::close(m_inotify);
    m_inotify = -1;
}

void InputNodeWatch::readEvents()
{
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_inotify, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->len == 0 || (event->mask & IN_ISDIR))
                continue;
            const QString name = QFile::decodeName(event->name);
            if (name.startsWith(QLatin1String("event")))
                emit nodeAdded(m_folder + QLatin1Char('/') + name);
        }
    }
}

} // namespace Platform::Linux
