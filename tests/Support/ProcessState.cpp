#include "Support/ProcessState.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <cstring>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace {

QMap<QByteArray, QByteArray> environmentNow()
{
    QMap<QByteArray, QByteArray> variables;
    for (char** entry = environ; *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals)
            variables.insert(QByteArray(*entry, equals - *entry), QByteArray(equals + 1));
    }
    return variables;
}

bool sameAction(const struct sigaction& one, const struct sigaction& other)
{
    return one.sa_handler == other.sa_handler && one.sa_flags == other.sa_flags;
}

void putBackLimit(int resource, const rlimit& found)
{
    rlimit now{};
    if (::getrlimit(resource, &now) == 0 && now.rlim_cur != found.rlim_cur) {
        now.rlim_cur = std::min(found.rlim_cur, now.rlim_max);
        ::setrlimit(resource, &now);
    }
}

} // namespace

bool ProcessState::isKept(int number)
{
    return number != SIGKILL && number != SIGSTOP && number != SIGPIPE && number != SIGCHLD;
}

ProcessState::ProcessState()
    : m_environment(environmentNow())
    , m_folder(QFile::encodeName(QDir::currentPath()))
{
    for (int number = 1; number <= lastStandardSignal; ++number) {
        if (isKept(number))
            ::sigaction(number, nullptr, &m_actions[size_t(number)]);
    }
    pthread_sigmask(SIG_SETMASK, nullptr, &m_mask);
    m_fileMask = ::umask(0);
    ::umask(m_fileMask);
    ::getrlimit(RLIMIT_NOFILE, &m_openFiles);
    ::getrlimit(RLIMIT_FSIZE, &m_fileSize);
}

void ProcessState::putBack() const
{
    for (int number = 1; number <= lastStandardSignal; ++number) {
        if (!isKept(number))
            continue;
        struct sigaction now {};
        if (::sigaction(number, nullptr, &now) == 0 && !sameAction(now, m_actions[size_t(number)]))
            ::sigaction(number, &m_actions[size_t(number)], nullptr);
    }
    pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    const QMap<QByteArray, QByteArray> environment = environmentNow();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        if (!m_environment.contains(it.key()))
            qunsetenv(it.key().constData());
    }
    for (auto it = m_environment.cbegin(); it != m_environment.cend(); ++it) {
        const auto found = environment.constFind(it.key());
        if (found == environment.cend() || found.value() != it.value())
            qputenv(it.key().constData(), it.value());
    }
    if (QFile::encodeName(QDir::currentPath()) != m_folder)
        QDir::setCurrent(QFile::decodeName(m_folder));
    ::umask(m_fileMask);
    putBackLimit(RLIMIT_NOFILE, m_openFiles);
    putBackLimit(RLIMIT_FSIZE, m_fileSize);
    if (QLocale() != m_locale)
        QLocale::setDefault(m_locale);
}
