#include "Base/Process/ChildProcess.h"

#include "Support/Eventually.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

// Counts the real-time signals it is sent: they are queued one by one, not
// merged, so each delivery is seen.
const QString signalCounter = QStringLiteral(R"(import signal
signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGRTMIN])
print("ready", flush=True)
count = 1 if signal.sigwaitinfo([signal.SIGRTMIN]) else 0
while signal.sigtimedwait([signal.SIGRTMIN], 0.3):
    count += 1
print("signals", count, flush=True)
)");

QByteArray readSoFar(int descriptor, QByteArray& output)
{
    char buffer[256];
    for (ssize_t count; (count = ::read(descriptor, buffer, sizeof buffer)) > 0;)
        output.append(buffer, count);
    return output;
}

} // namespace

// One signal to the group reaches the child once: a second would read as a
// second request to a program that forces its end on one.
TEST(ChildProcess, SignalsItsGroupOnceAndTheChildNotAgain)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        GTEST_SKIP() << "python3 counts the signals; it is not installed";
    Base::ChildProcess::Launch launch;
    launch.executable = python;
    launch.arguments = {QStringLiteral("-c"), signalCounter};
    launch.output = Base::ChildProcess::Stream::pipe;
    std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(launch);
    ASSERT_TRUE(child);
    QByteArray output;
    ASSERT_TRUE(eventually([&] { return readSoFar(child->outputDescriptor(), output).contains("ready\n"); }));

    child->signalGroup(SIGRTMIN);
    // The whole line: print may hand the pipe its words apart.
    ASSERT_TRUE(eventually([&] {
        const QByteArray& read = readSoFar(child->outputDescriptor(), output);
        const qsizetype counted = read.indexOf("signals");
        return counted >= 0 && read.indexOf('\n', counted) >= 0;
    }));
    EXPECT_TRUE(output.endsWith("signals 1\n")) << output.constData();
}

// A thread may keep a signal blocked for its own ends (the proxy's loop
// blocks SIGPIPE for its life); a child started from it begins with none
// blocked, or a program writing to a closed pipe would never be stopped.
TEST(ChildProcess, AChildBeginsWithNoSignalBlockedWhateverItsStarterBlocks)
{
    std::unique_ptr<Base::ChildProcess> child;
    std::thread starter([&child] {
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        Base::ChildProcess::Launch launch;
        launch.executable = QStringLiteral("/bin/cat");
        launch.arguments = {QStringLiteral("/proc/self/status")};
        launch.output = Base::ChildProcess::Stream::pipe;
        child = Base::ChildProcess::start(launch);
    });
    starter.join();
    ASSERT_TRUE(child);
    QByteArray status;
    ASSERT_TRUE(eventually([&] { return readSoFar(child->outputDescriptor(), status).contains("\nSigCgt:"); }));
    const qsizetype blocked = status.indexOf("\nSigBlk:");
    ASSERT_GE(blocked, 0);
    EXPECT_EQ(status.mid(blocked + 1, status.indexOf('\n', blocked + 1) - blocked - 1).simplified(),
              "SigBlk: 0000000000000000");
}
