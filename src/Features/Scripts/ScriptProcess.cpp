#include "Features/Scripts/ScriptProcess.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Process/ChildProcess.h"

#include <QDir>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace Features::Scripts {

std::unique_ptr<ScriptProcess> ScriptProcess::start(const Start& start, int* failure)
{
    QHash<QString, QString> environment{{QStringLiteral("TESSARY"), QStringLiteral("1")}};
    if (start.path)
        environment.insert(QStringLiteral("PATH"), *start.path);
    using Stream = Base::ChildProcess::Stream;
    const Stream error = start.error == ErrorStream::withOutput ? Stream::sameAsOutput
                         : start.error == ErrorStream::apart    ? Stream::pipe
                                                                : Stream::null;
    std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(
        {
            .executable = start.script,
            .arguments = start.arguments,
            .environment = environment,
            .removing = {},
            .currentDirectory = QDir::homePath(),
            .input = Stream::null,
            .output = Stream::pipe,
            .error = error,
        },
        failure);
    if (!child)
        return nullptr;
    return std::unique_ptr<ScriptProcess>(new ScriptProcess(std::move(child)));
}

ScriptProcess::ScriptProcess(std::unique_ptr<Base::ChildProcess> child)
    : m_child(std::move(child))
{
    m_output = watch(m_child->outputDescriptor(), true);
    m_error = watch(m_child->errorDescriptor(), false);
    m_kill.setSingleShot(true);
    connect(&m_kill, &QTimer::timeout, this, [this] { m_child->signalGroup(SIGKILL); });
    m_grace.setSingleShot(true);
    connect(&m_grace, &QTimer::timeout, this, [this] { finishIfDone(true); });
    if (m_child->exitDescriptor() >= 0) {
        m_exit = new QSocketNotifier(m_child->exitDescriptor(), QSocketNotifier::Read, this);
        connect(m_exit, &QSocketNotifier::activated, this, &ScriptProcess::exited);
    } else {
        connect(&m_exitPoll, &QTimer::timeout, this, [this] {
            if (m_child->hasExited())
                exited();
        });
        m_exitPoll.start(50);
    }
}

ScriptProcess::~ScriptProcess() = default; // a child still running is killed and reaped

QSocketNotifier* ScriptProcess::watch(int descriptor, bool isOutput)
{
    if (descriptor < 0)
        return nullptr;
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, isOutput] {
        drain(isOutput ? m_output : m_error, isOutput);
        finishIfDone(false);
    });
    return notifier;
}

// Deleted later: it may be in the middle of its own signal.
void ScriptProcess::letGo(QSocketNotifier*& notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    std::exchange(notifier, nullptr)->deleteLater();
}

// Reads what is there now; an end or an error ends the stream.
void ScriptProcess::drain(QSocketNotifier*& notifier, bool isOutput)
{
    if (!notifier)
        return;
    static constexpr qsizetype chunkSize = 65536;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    for (;;) {
        const std::ptrdiff_t count = Base::FileDescriptor::readAll(int(notifier->socket()),
                                                                     {chunk.data(), size_t(chunkSize)});
        if (count > 0) {
            const QByteArray read = chunk.left(count);
            emit isOutput ? outputRead(read) : errorRead(read);
            if (!notifier) // a slot stopped us
                return;
            continue;
        }
        if (count < 0 && errno == EAGAIN)
            return;
        letGo(notifier);
        return;
    }
}

void ScriptProcess::stop()
{
    if (m_exited)
        return;
    m_child->signalGroup(SIGTERM);
    if (!m_kill.isActive())
        m_kill.start(killAfterMilliseconds);
}

void ScriptProcess::exited()
{
    if (m_exited)
        return;
    m_exited = true;
    m_kill.stop();
    m_exitPoll.stop();
    if (m_exit)
        m_exit->setEnabled(false);
    m_grace.start(streamGraceMilliseconds);
    finishIfDone(false);
}

void ScriptProcess::finishIfDone(bool lettingGo)
{
    if (m_finished || !m_exited)
        return;
    if (lettingGo) {
        drain(m_output, true);
        drain(m_error, false);
        letGo(m_output);
        letGo(m_error);
    }
    if (m_output || m_error)
        return;
    m_finished = true;
    m_grace.stop();
    m_child->reap(); // it has exited: this does not block
    emit finished(m_child->status().value_or(-1));
}

} // namespace Features::Scripts
