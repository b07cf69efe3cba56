#include "App/SingleInstance.h"
#include "Base/Files/FileDescriptor.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

// Connects to the running application and says nothing; failures are ignored.
Base::FileDescriptor silentConnection(const QString& socketPath)
{
    Base::FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    timeval timeout{1, 0};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return socket;
}

} // namespace

// Libraries that only some requests need are opened then, not at launch.
TEST(ApplicationLifecycle, ALaunchMapsNoCameraPDFOrQRLibraries)
{
    TemporaryHome home;
    RunningApplication application(home.path());
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Launch finished"), 10000)) << qPrintable(application.output());
    QFile maps(QStringLiteral("/proc/%1/maps").arg(application.process().processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    ASSERT_TRUE(mapped.contains("libQt6Core.so"));
    // PDFs are read in the PDF helper, and QR codes made by our own encoder.
    for (const char* library : {"libQt6Multimedia.so", "libgstreamer-1.0.so", "tessary-camera.so", "libpoppler",
                                "libqpdf.so", "libqrencode.so"})
        EXPECT_FALSE(mapped.contains(library)) << library;
}

// The bound is the teardown's, not the machine's: the application has
// finished launching before the signal, and a loaded machine still gets
// there in far less time.
TEST(ApplicationLifecycle, SigtermQuitsThroughTheTeardown)
{
    TemporaryHome home;
    RunningApplication application(home.path());
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Launch finished"), 10000)) << qPrintable(application.output());
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/Tessary")));

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(application.quit());
    EXPECT_LT(clock.elapsed(), 10000);
    const QString output = application.output();
    EXPECT_TRUE(output.contains(QStringLiteral("Teardown finished"))) << qPrintable(output);
    EXPECT_EQ(output.count(QStringLiteral("Teardown started")), 1);
}

TEST(ApplicationLifecycle, ASecondStartHandsOverAndTheFirstReopens)
{
    TemporaryHome home;
    RunningApplication first(home.path());
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("Launch finished"), 10000)) << qPrintable(first.output());

    RunningApplication second(home.path());
    ASSERT_TRUE(second.waitForEnd(10000));
    EXPECT_FALSE(second.output().contains(QStringLiteral("Launching")));
    EXPECT_TRUE(first.waitForOutput(QStringLiteral("A later start asked this one to come forward"), 10000)) << qPrintable(first.output());

    EXPECT_TRUE(first.quit());
}

TEST(ApplicationLifecycle, AStartAfterAKilledRunIsNotMistakenForASecondStart)
{
    TemporaryHome home;
    {
        RunningApplication killed(home.path());
        ASSERT_TRUE(killed.waitForOutput(QStringLiteral("Launch finished"), 10000));
        killed.kill();
    }
    RunningApplication next(home.path());
    EXPECT_TRUE(next.waitForOutput(QStringLiteral("Launch finished"), 10000)) << qPrintable(next.output());
    EXPECT_TRUE(next.quit());
}

TEST(ApplicationLifecycle, AFloodOfConnectionsLeavesTheSecondStartHandingOver)
{
    TemporaryHome home;
    // Few descriptors, so that a flood would use them all up.
    RunningApplication first(home.path(), {}, 64);
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("Launch finished"), 10000)) << qPrintable(first.output());

    const QString socketPath = App::SingleInstance::defaultSocketPath();
    std::vector<Base::FileDescriptor> flood;
    for (int i = 0; i < 200; ++i)
        flood.push_back(silentConnection(socketPath));

    RunningApplication second(home.path());
    ASSERT_TRUE(second.waitForEnd(20000));
    EXPECT_FALSE(second.output().contains(QStringLiteral("Launching"))) << qPrintable(second.output());
    EXPECT_TRUE(first.waitForOutput(QStringLiteral("A later start asked this one to come forward"), 10000)) << qPrintable(first.output());

    EXPECT_TRUE(first.quit());
}
