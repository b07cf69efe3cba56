#include "Platform/Audio/CanberraEventSounds.h"
#include "Platform/Audio/CanberraFunctions.h"
#include "Support/Eventually.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// What the server is playing now, as pactl lists it.
QString playingOn(const PrivateSoundServer& server)
{
    QProcess pactl;
    pactl.setProcessEnvironment(server.clientEnvironment());
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    pactl.waitForFinished(2000);
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

// Whether the peer still holds its end: what it sent is read and dropped.
bool stillOpen(int connection)
{
    char buffer[4096];
    for (;;) {
        const ssize_t read = ::recv(connection, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (read > 0)
            continue;
        return read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

} // namespace

TEST(CanberraEventSounds, PlaysTheThemesSoundAsTessaryAndNothingForANameTheThemeLacks)
{
    PrivateSoundServer server;
    REQUIRE_SERVER(server);
    ScopedEnvironment environment;
    server.becomeTheServerOf(environment);

    Platform::Linux::CanberraEventSounds sounds;
    sounds.play(QStringLiteral("no-such-sound-in-any-theme"));
    sounds.play(QStringLiteral("complete"));
    QString playing;
    ASSERT_TRUE(eventually([&] {
        playing = playingOn(server);
        return playing.contains(QStringLiteral("event.id = \"complete\""));
    }, 5000)) << playing.toStdString();
    EXPECT_TRUE(playing.contains(QStringLiteral("application.name = \"Tessary\""))) << playing.toStdString();
    EXPECT_FALSE(playing.contains(QStringLiteral("no-such-sound"))) << playing.toStdString();
}

// A sound server that takes the connection and never answers: playing has
// returned all the same, while the sound still waits for the server, and it
// gives up without harm once the server goes.
TEST(CanberraEventSounds, PlayingNeverWaitsForTheSoundServer)
{
    if (!Platform::Linux::CanberraFunctions::loaded())
        GTEST_SKIP() << "libcanberra is not installed (scripts/setup installs it)";
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("silent")));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ScopedEnvironment environment;
    environment.set("PULSE_SERVER", "unix:" + path);
    {
        Platform::Linux::CanberraEventSounds sounds;
        sounds.play(QStringLiteral("complete"));
        int connection = -1;
        ASSERT_TRUE(eventually([&] {
            connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            return connection >= 0;
        }));
        EXPECT_TRUE(stillOpen(connection));
        ::close(connection);
        ::close(listener);
    }
}
