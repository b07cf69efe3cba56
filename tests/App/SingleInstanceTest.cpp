#include "App/SingleInstance.h"
#include "Base/Files/FileDescriptor.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/Eventually.h"
#include "Support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using App::SingleInstance;

namespace {

sockaddr_un socketAddressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return address;
}

// A client that connects and then says only what the test makes it say.
Base::FileDescriptor rawClient(const QString& path)
{
    Base::FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const sockaddr_un address = socketAddressOf(path);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return socket;
}

bool closedByServer(const Base::FileDescriptor& client)
{
    char byte;
    const ssize_t count = ::recv(client.get(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// A second start, run on its own thread while this one serves the events.
bool handOverFromAnotherStart(const QString& path)
{
    std::future<bool> handedOver = std::async(std::launch::async, [path] {
        SingleInstance start(path);
        return start.handOverToRunningInstance();
    });
    eventually([&] { return handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000);
    return handedOver.get();
}

bool loggedByInstance(const QString& text)
{
    const QStringList messages = Platform::Fake::FakeBackends::installed().fakeLogSink().messages();
    return std::any_of(messages.begin(), messages.end(), [&](const QString& message) { return message.contains(text); });
}

// Puts the environment variables a test changes back afterwards.
class EnvironmentGuard {
public:
    EnvironmentGuard()
    {
        for (const char* name : names)
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    ~EnvironmentGuard()
    {
        for (const Saved& saved : m_saved) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

private:
    static constexpr const char* names[] = {"TESSARY_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME"};
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    QList<Saved> m_saved;
};

class SingleInstanceServer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    TemporaryHome home;
    QString path = home.path() + QStringLiteral("/instance.socket");
    SingleInstance server{path};
    QSignalSpy reopened{&server, &SingleInstance::reopenRequested};
};

} // namespace

TEST(SingleInstance, TheSocketLivesInAFolderOnlyWeCanEnter)
{
    struct Case {
        const char* name;
        bool portableHome;
        int runtimeMode; // 0: XDG_RUNTIME_DIR unset
        bool expectRuntimeFolder;
    };
    const Case cases[] = {
        {"private runtime folder", false, 0700, true},
        {"shared runtime folder", false, 0777, false},
        {"no runtime folder", false, 0, false},
        {"portable home", true, 0700, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EnvironmentGuard environment;
        QTemporaryDir root;
        const QString data = root.path() + QStringLiteral("/data");
        const QString runtime = root.path() + QStringLiteral("/runtime");
        // Folders made with a usual umask can be read by everyone.
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/Tessary")));
        ::chmod(QFile::encodeName(data).constData(), 0755);
        ::chmod(QFile::encodeName(data + QStringLiteral("/Tessary")).constData(), 0755);
        ASSERT_TRUE(QDir().mkpath(runtime));
        ::chmod(QFile::encodeName(runtime).constData(), mode_t(each.runtimeMode));

        qputenv("XDG_DATA_HOME", data.toUtf8());
        if (each.portableHome)
            qputenv("TESSARY_HOME", data.toUtf8());
        else
            qunsetenv("TESSARY_HOME");
        if (each.runtimeMode != 0)
            qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        else
            qunsetenv("XDG_RUNTIME_DIR");

        const QString folder = QFileInfo(SingleInstance::defaultSocketPath()).path();
        if (each.expectRuntimeFolder)
            EXPECT_EQ(folder, runtime);
        else
            EXPECT_TRUE(folder.startsWith(data + QStringLiteral("/Tessary/"))) << qPrintable(folder);
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &status), 0) << qPrintable(folder);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_uid, ::getuid());
        EXPECT_EQ(status.st_mode & 0777, 0700u) << qPrintable(folder);
    }
}

TEST_F(SingleInstanceServer, ASecondStartIsAcknowledgedAndReopensTheFirst)
{
    EXPECT_TRUE(handOverFromAnotherStart(path));
    EXPECT_TRUE(eventually([&] { return reopened.count() == 1; }));
}

TEST_F(SingleInstanceServer, ConnectionsThatSayNoLineInTimeAreClosed)
{
    const QByteArray messages[] = {"", "reop", "reopen"};
    std::vector<Base::FileDescriptor> clients;
    for (const QByteArray& message : messages) {
        clients.push_back(rawClient(path));
        ASSERT_TRUE(clients.back().isValid());
        ASSERT_EQ(::send(clients.back().get(), message.constData(), size_t(message.size()), MSG_NOSIGNAL), message.size());
    }
    EXPECT_TRUE(eventually([&] { return std::all_of(clients.begin(), clients.end(), closedByServer); }, 10000));
    EXPECT_EQ(server.openConnections(), 0);
    EXPECT_EQ(reopened.count(), 0);
}

TEST_F(SingleInstanceServer, AMessageWithoutALineFeedIsCutOffAtTheLengthCap)
{
    const Base::FileDescriptor client = rawClient(path);
    ASSERT_TRUE(client.isValid());
    const QByteArray chunk(64 * 1024, 'x');
    qint64 sent = 0;
    // The socket buffers hold a few hundred KiB; the server must stop reading long before a MiB.
    const bool cutOff = eventually(
        [&] {
            const ssize_t count = ::send(client.get(), chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count > 0)
                sent += count;
            return count < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
        },
        10000);
    EXPECT_TRUE(cutOff);
    EXPECT_LT(sent, 1024 * 1024);
    EXPECT_EQ(reopened.count(), 0);
}

TEST_F(SingleInstanceServer, ConnectionsBeyondTheCapAreClosedAtOnceAndASecondStartStillGetsThrough)
{
    const int attempted = SingleInstance::maximumConnections + 24;
    std::vector<Base::FileDescriptor> flood;
    for (int i = 0; i < attempted; ++i)
        flood.push_back(rawClient(path));
    int mostOpen = 0;
    const auto closedCount = [&] { return int(std::count_if(flood.begin(), flood.end(), closedByServer)); };
    EXPECT_TRUE(eventually([&] {
        mostOpen = std::max(mostOpen, server.openConnections());
        return closedCount() >= attempted - SingleInstance::maximumConnections;
    }));
    EXPECT_LE(mostOpen, SingleInstance::maximumConnections);

    // The flood still holds its connections; the start waits for a free one.
    EXPECT_TRUE(handOverFromAnotherStart(path));
    EXPECT_TRUE(eventually([&] { return reopened.count() == 1; }));
}

TEST_F(SingleInstanceServer, RunningOutOfDescriptorsKeepsTheListener)
{
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    const Base::FileDescriptor waiting = rawClient(path);
    ASSERT_TRUE(waiting.isValid());

    // UndefinedBehaviorSanitizer checks a member call on a type it has not
    // met yet by reading the type's vtable through a pipe of its own; with no
    // descriptor left it takes the object for a bad one, and would miss a
    // real fault. The one such type the refused start calls on, the
    // listener's notifier, is met here first, while descriptors are free.
    QSocketNotifier met(waiting.get(), QSocketNotifier::Read);
    met.setEnabled(false);

    // No descriptor is left for accepting it.
    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &original), 0);
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit exhausted = original;
    exhausted.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    const bool reported = eventually([] { return loggedByInstance(QStringLiteral("Could not accept a later start")); });
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &original), 0);
    EXPECT_TRUE(reported);

    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(handOverFromAnotherStart(path));
    EXPECT_TRUE(eventually([&] { return reopened.count() == 1; }));
}

TEST(SingleInstance, AListenerOfAnotherUserIsNotTrusted)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    TemporaryHome home;
    const QString path = home.path() + QStringLiteral("/instance.socket");
    Base::FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_un address = socketAddressOf(path);
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    int heard[2];
    ASSERT_EQ(::pipe2(heard, O_CLOEXEC | O_NONBLOCK), 0);
    int listening[2];
    ASSERT_EQ(::pipe2(listening, O_CLOEXEC), 0);

    // Another user listens on the socket and answers like an instance would.
    const pid_t stranger = ::fork();
    ASSERT_GE(stranger, 0);
    if (stranger == 0) {
        const uid_t nobody = 65534;
        if (::setresgid(nobody, nobody, nobody) != 0 || ::setresuid(nobody, nobody, nobody) != 0
            || ::listen(listener.get(), 8) != 0)
            ::_exit(1);
        [[maybe_unused]] const ssize_t ready = ::write(listening[1], "l", 1);
        for (;;) {
            const int connection = ::accept(listener.get(), nullptr, nullptr);
            char request[64];
            if (connection >= 0 && ::read(connection, request, sizeof request) > 0) {
                [[maybe_unused]] const ssize_t noted = ::write(heard[1], "h", 1);
                [[maybe_unused]] const ssize_t answered = ::write(connection, "ok\n", 3);
            }
            ::close(connection);
        }
    }
    ::close(heard[1]);
    ::close(listening[1]);
    listener.close();
    char ready;
    ASSERT_EQ(::read(listening[0], &ready, 1), 1) << "the stranger could not listen";
    ::close(listening[0]);

    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    SingleInstance start(path);
    EXPECT_FALSE(start.handOverToRunningInstance());
    EXPECT_TRUE(loggedByInstance(QStringLiteral("belongs to another user")));
    EXPECT_TRUE(start.listen());

    ::kill(stranger, SIGKILL);
    ::waitpid(stranger, nullptr, 0);
    char byte;
    EXPECT_EQ(::read(heard[0], &byte, 1), 0) << "the stranger heard the request";
    ::close(heard[0]);
}
