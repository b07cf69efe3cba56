#include "Platform/Audio/PulseAudioOutputDevices.h"
#include "Support/Eventually.h"
#include "Support/ScopedEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A PulseAudio server of the test's own: one null sink, reached only through
// a socket in a temporary folder, gone with the test.
class PrivateSoundServer {
public:
    PrivateSoundServer()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty()) {
            m_failure = "no pulseaudio program is installed";
            return;
        }
        const QString root = m_folder.path();
        QFile script(root + QStringLiteral("/server.pa"));
        if (!script.open(QIODevice::WriteOnly)) {
            m_failure = "the server's configuration cannot be written";
            return;
        }
        script.write("load-module module-null-sink sink_name=tessary_test_sink "
                     "sink_properties=device.description=Tessary-Test\n"
                     "load-module module-native-protocol-unix auth-anonymous=1 socket="
                     + socketPath().toUtf8() + "\n");
        script.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            environment.insert(QString::fromLatin1(name), root);
        environment.remove(QStringLiteral("PULSE_SERVER"));
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                                 QStringLiteral("-F"), script.fileName(), QStringLiteral("--exit-idle-time=-1"),
                                 QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"),
                                 QStringLiteral("--log-level=error")});
        if (!m_server.waitForStarted(5000)) {
            m_failure = "pulseaudio did not start";
            return;
        }
        if (!eventually([&] { return QFile::exists(socketPath()); }, 10000))
            m_failure = "pulseaudio started but never opened its socket";
    }

    ~PrivateSoundServer()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(2000);
    }

    const char* failure() const { return m_failure; }
    QString root() const { return m_folder.path(); }
    QString socketPath() const { return m_folder.path() + QStringLiteral("/native"); }

private:
    QTemporaryDir m_folder{QStringLiteral("/tmp/tessary-pulse-XXXXXX")};
    QProcess m_server;
    const char* m_failure = nullptr;
};

} // namespace

// Two connections to one server: a volume one of them sets reaches the server
// and the other hears of it, as a person's change in another mixer would.
TEST(PulseAudioOutputDevices, AVolumeSetThroughOneConnectionIsReadBackThroughAnother)
{
    PrivateSoundServer server;
    if (server.failure())
        GTEST_SKIP() << "No sound server for this test: " << server.failure();
    ScopedEnvironment environment;
    environment.set("PULSE_SERVER", "unix:" + server.socketPath().toUtf8());
    environment.set("HOME", server.root().toUtf8());
    environment.set("XDG_CONFIG_HOME", server.root().toUtf8());

    Platform::Linux::PulseAudioOutputDevices mover;
    ASSERT_TRUE(eventually([&] { return mover.defaultOutputDevice().value_or(0) != 0; }));
    const quint32 sink = *mover.defaultOutputDevice();
    const QList<Platform::AudioOutputDevice> listed = mover.current();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().id, sink);
    EXPECT_EQ(listed.first().name, QStringLiteral("Tessary-Test"));
    EXPECT_EQ(listed.first().uid, QStringLiteral("tessary_test_sink"));
    ASSERT_TRUE(mover.isVolumeSettable(sink));
    EXPECT_FALSE(mover.isVolumeSettable(sink + 1));

    ASSERT_TRUE(mover.setVolume(0.3f, sink));
    Platform::Linux::PulseAudioOutputDevices reader;
    const auto reads = [&](Platform::AudioOutputDevices& devices, float level) {
        const std::optional<float> volume = devices.volume(sink);
        return volume && std::abs(*volume - level) < 0.001f;
    };
    EXPECT_TRUE(eventually([&] { return reads(reader, 0.3f); }));

    // Beyond the top is clamped; the first connection hears the second's change.
    ASSERT_TRUE(reader.setVolume(1.7f, sink));
    EXPECT_TRUE(eventually([&] { return reads(mover, 1.0f); }));
}
