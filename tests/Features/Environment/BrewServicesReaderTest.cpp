#include "Features/Environment/BrewServicesReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using Features::Environment::BrewService;
using Features::Environment::BrewServicesReader;
using BrewCommand = BrewServicesReader::Command;

namespace {

// A stand-in brew that records its arguments and environment, then does what the test wrote.
struct StubBrew {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("brew"));
    QString calls = folder.filePath(QStringLiteral("calls"));

    void write(const QByteArray& body) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"$* | $PATH | $HOMEBREW_NO_AUTO_UPDATE\" >> '" + calls.toUtf8() + "'\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString called() const
    {
        QFile file(calls);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    BrewServicesReader reader() const
    {
        return BrewServicesReader({folder.filePath(QStringLiteral("absent")), path});
    }
};

} // namespace

TEST(BrewServicesReader, ParsesBrewsListAndRefusesAnythingElse)
{
    const QList<BrewService> expected = {{"postgresql@16", "started", "ana"},
                                         {"redis", "unknown", std::nullopt},
                                         {"nginx", "none", std::nullopt}};
    EXPECT_EQ(BrewServicesReader::parse(R"([{"name":"postgresql@16","status":"started","user":"ana","file":"x"},
        {"name":"redis","status":null},{"status":"started"},{"name":""},
        {"name":"nginx","status":"none","user":null}])"),
              expected);
    for (const char* bad : {"", "{}", "[1]", "[{\"name\":\"a\"}, 2]", "[{\"name\":\"a\"", "\"text\""})
        EXPECT_TRUE(BrewServicesReader::parse(bad).isEmpty()) << bad;
}

TEST(BrewServicesReader, ListsThroughBrewWithItsOwnPath)
{
    StubBrew brew;
    brew.write("echo '[{\"name\":\"redis\",\"status\":\"started\",\"user\":\"ana\"}]'\n");
    EXPECT_EQ(brew.reader().list(), (QList<BrewService>{{"redis", "started", "ana"}}));
    EXPECT_EQ(brew.called(), QStringLiteral("services list --json | %1 | 1\n").arg(BrewServicesReader::brewPathVariable()));
    EXPECT_TRUE(BrewServicesReader::brewPathVariable().endsWith(QStringLiteral(":/usr/bin:/bin:/usr/sbin:/sbin")));

    // A folder or a file that cannot run is passed over for the brew after it.
    EXPECT_EQ(BrewServicesReader({brew.folder.path(), brew.calls, brew.path}).list(), (QList<BrewService>{{"redis", "started", "ana"}}));

    brew.write("echo '[{\"name\":\"redis\"}]'\nexit 1\n");
    EXPECT_TRUE(brew.reader().list().isEmpty()) << "a failing brew lists nothing";
    EXPECT_TRUE(BrewServicesReader(QStringList()).list().isEmpty());
}

TEST(BrewServicesReader, RunsActionsAndSaysWhyOneFailed)
{
    StubBrew brew;
    brew.write("exit 0\n");
    EXPECT_TRUE(brew.reader().run(BrewCommand::restart, QStringLiteral("postgresql@16")));
    EXPECT_TRUE(brew.called().startsWith(QStringLiteral("services restart postgresql@16 | ")));

    brew.write("echo 'Error: Formula `nope` is not installed.' >&2\necho '' >&2\nexit 1\n");
    EXPECT_EQ(brew.reader().run(BrewCommand::start, QStringLiteral("nope")).error(),
              QStringLiteral("Error: Formula `nope` is not installed."));
    brew.write("exit 1\n");
    EXPECT_EQ(brew.reader().run(BrewCommand::stop, QStringLiteral("redis")).error(), QStringLiteral("brew services stop failed"));

    QFile::remove(brew.calls);
    for (const char* refused : {"", "-v", "--all", " redis"})
        EXPECT_EQ(brew.reader().run(BrewCommand::stop, QString::fromLatin1(refused)).error(), QStringLiteral("No service named"))
            << refused;
    EXPECT_EQ(brew.called(), QString()) << "brew ran for a refused name";
    EXPECT_EQ(BrewServicesReader(QStringList()).run(BrewCommand::start, QStringLiteral("redis")).error(),
              QStringLiteral("Homebrew was not found"));
}
