#include "Features/Homebrew/HomebrewCommand.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Process/ChildProcess.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace Features::Homebrew {

std::unique_ptr<HomebrewCommand> HomebrewCommand::start(const QString& executable, const QStringList& arguments,
    const QHash<QString, QString>& environment, int* failure)
{
    using Stream = Base::ChildProcess::Stream;
    Base::ChildProcess::Launch launch;
    launch.executable = executable;
    launch.arguments = arguments;
    launch.environment = environment;
    launch.output = Stream::pipe;
    launch.error = Stream::sameAsOutput;
    std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(launch, failure);
    if (!child)
        return nullptr;
    return std::unique_ptr<HomebrewCommand>(new HomebrewCommand(std::move(child)));
}

HomebrewCommand::HomebrewCommand(std::unique_ptr<Base::ChildProcess> child)
    : m_child(std::move(child))
{
    m_output = new QSocketNotifier(m_child->outputDescriptor(), QSocketNotifier::Read, this);
    connect(m_output, &QSocketNotifier::activated, this, &HomebrewCommand::drain);
    if (m_child->exitDescriptor() >= 0) {
        m_exit = new QSocketNotifier(m_child->exitDescriptor(), QSocketNotifier::Read, this);
        connect(m_exit, &QSocketNotifier::activated, this, &HomebrewCommand::exited);
    } else {
        m_exitPoll = new QTimer(this);
        connect(m_exitPoll, &QTimer::timeout, this, [this] {
            if (m_child->hasExited())
                exited();
        });
        m_exitPoll->start(50);
    }
}

HomebrewCommand::~HomebrewCommand() = default; // a child still running is killed and reaped

void HomebrewCommand::terminate()
{
    if (!m_finished)
        m_child->signalGroup(SIGTERM);
}

// Reads what is there now; the end of the stream or an error stops reading.
void HomebrewCommand::drain()
{
    if (!m_output)
        return;
    static constexpr qsizetype chunkSize = 65536;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    for (;;) {
        const std::ptrdiff_t count = Base::FileDescriptor::readAll(int(m_output->socket()),
                                                                     {chunk.data(), size_t(chunkSize)});
        if (count > 0) {
            emit outputRead(chunk.left(count));
            continue;
        }
        if (count < 0 && errno == EAGAIN)
            return;
        m_output->setEnabled(false);
        std::exchange(m_output, nullptr)->deleteLater();
        return;
    }
}

void HomebrewCommand::exited()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_exit)
        m_exit->setEnabled(false);
    if (m_exitPoll)
        m_exitPoll->stop();
    drain();
    if (m_output) {
        m_output->setEnabled(false);
        std::exchange(m_output, nullptr)->deleteLater();
    }
    m_child->reap();
    emit finished(m_child->status().value_or(-1), m_child->wasSignalled());
}

} // namespace Features::Homebrew
