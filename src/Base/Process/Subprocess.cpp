#include "Base/Process/Subprocess.h"

#include "Base/Process/ChildProcess.h"
#include "Base/Process/LineReader.h"
#include "Base/Process/PipeReader.h"
#include "Base/Process/PipeWriter.h"
#include "Base/Process/ProcessPump.h"
#include "Base/Process/RunStop.h"

#include <QStringDecoder>

#include <algorithm>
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

// One stream of a run: keeps at most `cap` bytes and drops the rest, so a
// chatty program costs us no more memory than the cap.
struct CappedOutput {
    qsizetype cap;
    QByteArray bytes;
    bool cut = false;

    void take(const QByteArray& chunk)
    {
        const qsizetype room = std::max<qsizetype>(cap - bytes.size(), 0);
        if (chunk.size() > room)
            cut = true;
        bytes += chunk.first(std::min(room, chunk.size()));
    }
};

// Drops a character the cap split in two, so the rest still decodes.
QByteArray withoutSplitCharacter(QByteArray bytes)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(4, bytes.size()); ++back) {
        const auto byte = uchar(bytes[bytes.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            if (length > back)
                bytes.chop(back);
            break;
        }
    }
    return bytes;
}

QString decodedUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    return decoder.hasError() ? QString() : text;
}

QString decodedUtf8(const CappedOutput& output)
{
    return decodedUtf8(output.cut ? withoutSplitCharacter(output.bytes) : output.bytes);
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

// Writes what `feed` makes to the child's input, reading its output the
// while so neither side waits on the other; the input is closed after.
void feedInput(ChildProcess& child, PipeReader& outReader, PipeReader& errReader, ProcessPump::Clock::time_point deadline,
               const Subprocess::InputFeed& feed)
{
    bool taking = true;
    feed([&](QByteArrayView chunk) {
        if (!taking)
            return false;
        PipeWriter writer(child.inputDescriptor(), QByteArray::fromRawData(chunk.data(), chunk.size()));
        ProcessPump pump(child, {&outReader, &errReader}, &writer);
        taking = pump.until(deadline, [&] { return writer.done(); }) && !writer.failed();
        if (!taking)
            writer.abandon();
        return taking;
    });
    child.closeInput();
}

// A run's child as a stop sees it: held from its start until just before it
// is reaped, whichever way the run ends.
class HeldForStop {
public:
    HeldForStop(RunStop* stop, ChildProcess& child)
        : m_stop(stop)
        , m_held(!stop || stop->hold(child))
    {
    }
    ~HeldForStop() { release(); }
    HeldForStop(const HeldForStop&) = delete;
    HeldForStop& operator=(const HeldForStop&) = delete;

    // False when the stop came first.
    bool isHeld() const { return m_held; }
    // Whether the run was stopped; the child is no longer held.
    bool release()
    {
        if (m_stop && m_held)
            m_stop->release();
        m_held = false;
        return m_stop && m_stop->isStopped();
    }

private:
    RunStop* m_stop;
    bool m_held;
};

std::optional<Subprocess::Output> runCaptured(const QString& executable, const QStringList& arguments, double timeout,
                                              const Subprocess::RunOptions& options, const Subprocess::InputFeed* feed)
{
    const auto deadline = Clock::now() + seconds(timeout);
    if (options.stop && options.stop->isStopped())
        return std::nullopt;
    ChildProcess::Launch launch;
    launch.executable = executable;
    launch.arguments = arguments;
    launch.environment = options.environment;
    launch.input = feed ? ChildProcess::Stream::pipe : ChildProcess::Stream::null;
    launch.output = ChildProcess::Stream::pipe;
    launch.error = ChildProcess::Stream::pipe;
    launch.ownGroup = !options.inCallersGroup;
    std::unique_ptr<ChildProcess> child = ChildProcess::start(launch);
    if (!child)
        return std::nullopt;
    // Declared after the child, so released before the child is dropped.
    HeldForStop held(options.stop, *child);
    if (!held.isHeld())
        return std::nullopt;

    CappedOutput out{options.outputCap, {}}, err{options.outputCap, {}};
    PipeReader outReader(child->outputDescriptor(), [&](const QByteArray& chunk) { out.take(chunk); });
    PipeReader errReader(child->errorDescriptor(), [&](const QByteArray& chunk) { err.take(chunk); });
    ProcessPump pump(*child, {&outReader, &errReader});
    if (feed)
        feedInput(*child, outReader, errReader, deadline, *feed);

    if (!pump.until(deadline, [&] { return child->hasExited(); })) {
        held.release();
        stopAndReap(*child, pump);
        return std::nullopt;
    }
    if (held.release()) {
        child->reap();
        return std::nullopt;
    }
    // A descendant may still hold the pipes; take what comes within the grace
    // and the deadline, and what already waits in them.
    pump.until(std::min(Clock::now() + lingeringPipeGrace, deadline), [&] { return pump.readersFinished(); });
    outReader.readAvailable();
    errReader.readAvailable();
    child->reap();
    return Subprocess::Output{decodedUtf8(out), decodedUtf8(err), child->status().value_or(-1), out.cut || err.cut, out.bytes};
}

} // namespace

std::optional<Subprocess::Output> Subprocess::run(const QString& executable, const QStringList& arguments,
                                                  double timeout, const std::optional<Environment>& environment,
                                                  qsizetype outputCap)
{
    return runCaptured(executable, arguments, timeout, RunOptions{.environment = environment, .outputCap = outputCap, .inCallersGroup = false, .stop = nullptr}, nullptr);
}

std::optional<Subprocess::Output> Subprocess::run(const QString& executable, const QStringList& arguments,
                                                  double timeout, const RunOptions& options)
{
    return runCaptured(executable, arguments, timeout, options, nullptr);
}

std::optional<Subprocess::Output> Subprocess::runFed(const QString& executable, const QStringList& arguments,
                                                     double timeout, const InputFeed& feed, qsizetype outputCap)
{
    return runCaptured(executable, arguments, timeout, RunOptions{.environment = std::nullopt, .outputCap = outputCap, .inCallersGroup = false, .stop = nullptr}, &feed);
}

std::optional<Subprocess::Conversation> Subprocess::converse(const ConversationRequest& request)
{
    const auto deadline = Clock::now() + seconds(request.timeout);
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

    // Writing and reading share the deadline: a program that never reads its
    // input cannot hold us past it.
    pump.until(deadline, [&] { return writer.done() || reader.finished(); });
    const bool readerStopped = pump.until(deadline, [&] { return reader.finished(); });
    writer.abandon();
    child->closeInput();

    // A program that answered may end on its own once its input closes; one
    // that did not is stopped at once.
    const bool answered = readerStopped && lines.done();
    if (!answered || !pump.until(Clock::now() + exitGrace, [&] { return child->hasExited(); }))
        stopAndReap(*child, pump);
    child->reap();
    reader.stop();
    return Conversation{lines.lines(), answered};
}

} // namespace Base
