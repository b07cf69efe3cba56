#include "Base/Process/ProcessSignal.h"

#include "Base/Process/ChildProcess.h"
#include "Support/Eventually.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using Base::ProcessSignal;

// A process is signalled only while it is ours and what the caller expects;
// once its id is gone, nothing is signalled.
TEST(ProcessSignal, SignalsOnlyTheProcessItExpects)
{
    Base::ChildProcess::Launch launch;
    launch.executable = QStringLiteral("/bin/sleep");
    launch.arguments = {QStringLiteral("30")};
    std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(launch);
    ASSERT_TRUE(child);
    // Until the child has run exec, its command line is still ours.
    const QString commandLine = QStringLiteral("/proc/%1/cmdline").arg(child->pid());
    ASSERT_TRUE(eventually([&] {
        QFile file(commandLine);
        return file.open(QIODevice::ReadOnly) && file.readAll().startsWith("/bin/sleep");
    }));
    QStringList seen;
    EXPECT_FALSE(ProcessSignal::sendIfStill(child->pid(), SIGTERM, [&](const QStringList& arguments) {
        seen = arguments;
        return false;
    }));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("/bin/sleep"), QStringLiteral("30")}));
    EXPECT_FALSE(child->hasExited());

    EXPECT_TRUE(ProcessSignal::sendIfStill(child->pid(), SIGTERM, [](const QStringList&) { return true; }));
    child->reap();
    EXPECT_EQ(child->status(), SIGTERM);
    const qint32 gone = child->pid();
    child.reset();
    EXPECT_FALSE(ProcessSignal::sendIfStill(gone, SIGTERM, [](const QStringList&) { return true; }));
    // Process 1 is not ours, unless the tests run as root.
    if (::getuid() != 0) {
        EXPECT_FALSE(ProcessSignal::sendIfStill(1, 0, [](const QStringList&) { return true; }));
    }
}
