#include "Platform/System/ShellPath.h"

#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <utility>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using Platform::ShellPath;

namespace {

void writeShellFixture(const QString& path, const QByteArray& contents, bool executable = false)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A home whose start-up file prints a banner holding the marker, then adds a folder to PATH.
struct ChattyHome {
    QTemporaryDir folder;
    ScopedEnvironment environment;

    ChattyHome()
    {
        const QByteArray startUp = "echo 'Welcome __tessary_path__ back'\nPATH=\"/opt/probe bin/:$PATH\"\nexport PATH\n";
        writeShellFixture(folder.filePath(QStringLiteral(".profile")), startUp);
        writeShellFixture(folder.filePath(QStringLiteral(".bash_profile")), startUp);
        environment.set("HOME", QFile::encodeName(folder.path()));
        environment.set("ENV", QByteArray());
    }
};

} // namespace

TEST(ShellPath, ExtractsTheTextBetweenTheLastTwoMarkers)
{
    const QList<std::pair<QString, std::optional<QString>>> cases = {
        {QStringLiteral("M/usr/bin:/binM"), QStringLiteral("/usr/bin:/bin")},
        {QStringLiteral("banner M noise\nM /a b/:/c/ \nM"), QStringLiteral("/a b/:/c/")},
        {QStringLiteral("M/firstM banner MsecondM"), QStringLiteral("second")},
        {QStringLiteral("only one M here"), std::nullopt},
        {QStringLiteral("no marker"), std::nullopt},
        {QStringLiteral("M \n\t M"), std::nullopt},
        {QStringLiteral("MM"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ShellPath::extract(text, u"M"), expected) << text.toStdString();
}

TEST(ShellPath, ReadsTheLoginPathThroughBashAndDashPastABannerWithTheMarker)
{
    ChattyHome home;
    for (const char* shell : {"/bin/bash", "/bin/dash"}) {
        if (!QFile::exists(QString::fromLatin1(shell)))
            GTEST_SKIP() << shell << " is not installed";
        const auto path = ShellPath::resolve(QString::fromLatin1(shell));
        ASSERT_TRUE(path) << shell;
        EXPECT_TRUE(path->startsWith(QStringLiteral("/opt/probe bin/:"))) << shell << " gave " << path->toStdString();
        EXPECT_FALSE(path->contains(ShellPath::marker)) << shell;
    }
}

TEST(ShellPath, TheDefaultShellFallsBackToThePasswordDatabase)
{
    ChattyHome home;
    home.environment.set("SHELL", QByteArray());
    qunsetenv("SHELL");
    EXPECT_NE(ShellPath::defaultShell(), QString());
    const auto path = ShellPath::resolve();
    ASSERT_TRUE(path) << "through " << ShellPath::defaultShell().toStdString();
    EXPECT_TRUE(path->startsWith(QStringLiteral("/opt/probe bin/:")));
}

// As in a container started with an arbitrary uid: no SHELL and no entry in
// the password database.
TEST(ShellPath, AUserTheDatabaseDoesNotKnowGetsTheSystemShell)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can become a user the password database does not know";
    uid_t stranger = 54321;
    while (::getpwuid(stranger))
        ++stranger;
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::unsetenv("SHELL");
        if (::setresuid(stranger, stranger, stranger) != 0)
            ::_exit(3);
        ::_exit(ShellPath::defaultShell() == QStringLiteral("/bin/sh") ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ShellPath, ReadsStandardErrorWhenStandardOutputIsEmptyAndRefusesWhatCannotRun)
{
    QTemporaryDir folder;
    const QString quiet = folder.filePath(QStringLiteral("quiet-shell"));
    writeShellFixture(quiet, "#!/bin/sh\nprintf 'hi __tessary_path__ /x:/y/ __tessary_path__\\n' >&2\n", true);
    EXPECT_EQ(ShellPath::resolve(quiet), QStringLiteral("/x:/y/"));

    const QString markerless = folder.filePath(QStringLiteral("markerless-shell"));
    writeShellFixture(markerless, "#!/bin/sh\necho /usr/bin:/bin\n", true);
    EXPECT_EQ(ShellPath::resolve(markerless), std::nullopt);

    const QString notExecutable = folder.filePath(QStringLiteral("plain-file"));
    writeShellFixture(notExecutable, "#!/bin/sh\nprintf '__tessary_path__/x__tessary_path__'\n");
    EXPECT_EQ(ShellPath::resolve(notExecutable), std::nullopt);
    EXPECT_EQ(ShellPath::resolve(folder.filePath(QStringLiteral("absent"))), std::nullopt);
    EXPECT_EQ(ShellPath::resolve(folder.path()), std::nullopt);
}
