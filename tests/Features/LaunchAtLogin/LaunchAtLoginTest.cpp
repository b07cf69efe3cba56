#include "Features/LaunchAtLogin/LaunchAtLogin.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList loggedMessages()
{
    return Platform::Fake::FakeBackends::installed().fakeLogSink().messages();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each value is what the file holds: the path quoted as one argument, then
// the key file's own escaping of backslashes and line breaks.
TEST(LaunchAtLogin, ExecLineQuotesAndEscapesThePath)
{
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/tessary", R"("/usr/bin/tessary")"},
        {"/opt/My Apps/tessary", R"("/opt/My Apps/tessary")"},
        {"/opt/100%/tessary %u", R"("/opt/100%%/tessary %%u")"},
        {"/opt/$HOME/tessary", R"("/opt/\\$HOME/tessary")"},
        {"/opt/`reboot`/tessary", R"("/opt/\\`reboot\\`/tessary")"},
        {"/opt/say \"hi\"/tessary", R"("/opt/say \\"hi\\"/tessary")"},
        {"/opt/back\\slash/tessary", R"("/opt/back\\\\slash/tessary")"},
        {"/opt/it's; rm -rf ~ & |/tessary", R"("/opt/it's; rm -rf ~ & |/tessary")"},
        {"/opt/line\nbreak\tand tab/tessary", R"("/opt/line\nbreak\tand tab/tessary")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Features::LaunchAtLogin::LaunchAtLogin::execValue(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;
}

TEST(LaunchAtLogin, SwitchingOnWritesTheEntryAndOffRemovesIt)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    Features::LaunchAtLogin::LaunchAtLogin launchAtLogin(Features::LaunchAtLogin::LaunchAtLogin::defaultFolder(), QStringLiteral("/opt/My Apps/tessary"));
    EXPECT_EQ(launchAtLogin.entryPath(), home.path() + QStringLiteral("/autostart/tessary.desktop"));
    EXPECT_EQ(launchAtLogin.state(), Features::LaunchAtLogin::LaunchAtLogin::State::off);

    ASSERT_TRUE(launchAtLogin.setEnabled(true));
    EXPECT_EQ(launchAtLogin.state(), Features::LaunchAtLogin::LaunchAtLogin::State::on);
    const QByteArray entry = contents(launchAtLogin.entryPath());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.constData();
    EXPECT_TRUE(entry.contains("\nType=Application\n"));
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/My Apps/tessary\"\n")) << entry.constData();

    ASSERT_TRUE(launchAtLogin.setEnabled(false));
    EXPECT_EQ(launchAtLogin.state(), Features::LaunchAtLogin::LaunchAtLogin::State::off);
    EXPECT_FALSE(QFile::exists(launchAtLogin.entryPath()));
    EXPECT_TRUE(launchAtLogin.setEnabled(false));
    EXPECT_EQ(loggedMessages(), (QStringList{QStringLiteral("Launch at login set to true"),
                                             QStringLiteral("Launch at login set to false"),
                                             QStringLiteral("Launch at login set to false")}));
}

TEST(LaunchAtLogin, AnEntryTheDesktopSwitchedOffIsOff)
{
    TemporaryHome home;
    Features::LaunchAtLogin::LaunchAtLogin launchAtLogin(home.path(), QStringLiteral("/usr/bin/tessary"));
    for (const QByteArray& line : {QByteArray("Hidden=true"), QByteArray("X-GNOME-Autostart-enabled = false")}) {
        QFile file(launchAtLogin.entryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Features::LaunchAtLogin::LaunchAtLogin::entry(QStringLiteral("/usr/bin/tessary")) + line + '\n');
        file.close();
        EXPECT_EQ(launchAtLogin.state(), Features::LaunchAtLogin::LaunchAtLogin::State::off) << line.constData();
    }
}

TEST(LaunchAtLogin, AnEntryThatCannotBeWrittenIsReportedAndNotLogged)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    QFile blocker(home.path() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Features::LaunchAtLogin::LaunchAtLogin launchAtLogin(blocker.fileName(), QStringLiteral("/usr/bin/tessary"));
    const Base::Result<void> enabled = launchAtLogin.setEnabled(true);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(enabled.error().isEmpty());
    EXPECT_EQ(launchAtLogin.state(), Features::LaunchAtLogin::LaunchAtLogin::State::off);
    EXPECT_TRUE(loggedMessages().isEmpty());
}
