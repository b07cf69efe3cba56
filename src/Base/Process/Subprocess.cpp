#include "Base/Process/Subprocess.h"

#include "Base/Process/ChildProcess.h"
#include "Base/Process/LineReader.h"
#include "Base/Process/PipeReader.h"
#include "Base/Process/PipeWriter.h"
#include "Base/Process/ProcessPump.h"

#include <QStringDecoder>

#include <csignal>

namespace Base {

namespace {

using Clock = ProcessPump::Clock;

Clock::duration seconds(double value)
{
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(value, 0.0)));
}

constexpr auto terminationGrace = std::chrono::milliseconds(500);
constexpr auto lingeringPipeGrace = std::chrono::milliseconds(1000);
constexpr auto exitGrace = std::chrono::milliseconds(2000);

QString decodedUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    return decoder.hasError() ? QString() : text;
}

// Asks the program's group to end, then makes sure it does.
void stopAndReap(ChildProcess& child, ProcessPump& pump)
{
    child.signalGroup(SIGTERM);
    const bool ended = pump.until(Clock::now() + terminationGrace,
                                  [&] { return child.hasExited() && pump.readersFinished(); });
    if (!ended)
        child.signalGroup(SIGKILL);
    child.reap();
}

} // namespace

std::optional<Subprocess::Output> Subprocess::run(const QString& executable, const QStringList& arguments,
                                                  double timeout, const std::optional<Environment>& environment)
{
    ChildProcess::Launch launch;
    launch.executable = executable;
    launch.arguments = arguments;
    launch.environment = environment;
    launch.output = ChildProcess::Stream::pipe;
    launch.error = ChildProcess::Stream::pipe;
    std::unique_ptr<ChildProcess> child = ChildProcess::start(launch);
    if (!child)
        return std::nullopt;

    QByteArray out, err;
    PipeReader outReader(child->outputDescriptor(), [&](const QByteArray& chunk) { out += chunk; });
    PipeReader errReader(child->errorDescriptor(), [&](const QByteArray& chunk) { err += chunk; });
    ProcessPump pump(*child, {&outReader, &errReader});

    const auto deadline = Clock::now() + seconds(timeout);
    if (!pump.until(deadline, [&] { return child->hasExited(); })) {
        stopAndReap(*child, pump);
        return std::nullopt;
    }
    // A descendant may still hold the pipes; take what comes within the grace.
    pump.until(Clock::now() + lingeringPipeGrace, [&] { return pump.readersFinished(); });
    child->reap();
    return Output{decodedUtf8(out), decodedUtf8(err), child->status().value_or(-1)};
}

std::optional<Subprocess::Conversation> Subprocess::converse(const ConversationRequest& request)
{
    ChildProcess::Launch launch;
    launch.executable = request.executable;
    launch.arguments = request.arguments;
    launch.environment = request.environment;
    launch.removing = request.removing;
    launch.currentDirectory = request.currentDirectory;
    launch.input = ChildProcess::Stream::pipe;
    launch.output = ChildProcess::Stream::pipe;
    std::unique_ptr<ChildProcess> child = ChildProcess::start(launch);
    if (!child)
        return std::nullopt;

    LineReader lines(request.maxBytes, request.until);
    PipeReader reader(child->outputDescriptor(), [&lines, &reader](const QByteArray& chunk) {
        if (lines.take(chunk))
            reader.stop();
    });
    QByteArray input;
    for (const QString& line : request.send)
        input += line.toUtf8() + '\n';
    PipeWriter writer(child->inputDescriptor(), input);
    ProcessPump pump(*child, {&reader, nullptr}, &writer);

    // A program that never reads its input cannot hold us past the timeout.
    pump.until(Clock::now() + seconds(request.timeout), [&] { return writer.done(); });
    const bool readerStopped = pump.until(Clock::now() + seconds(request.timeout), [&] { return reader.finished(); });
    writer.abandon();
    child->closeInput();

    if (!pump.until(Clock::now() + exitGrace, [&] { return child->hasExited(); }))
        stopAndReap(*child, pump);
    child->reap();
    reader.stop();
    return Conversation{lines.lines(), readerStopped && lines.done()};
}

} // namespace Base
