#include "Features/Environment/EnvironmentRows.h"

#include "Features/Environment/PathInspector.h"

#include <gtest/gtest.h>

using Features::Environment::EnvironmentRows;
using Features::Environment::LocalService;
using Features::Environment::PathEntry;
using Features::Environment::PathInspector;
using Features::Environment::Tool;
using Features::Environment::ToolVersion;
using RowsCommand = Features::Environment::BrewServicesReader::Command;
using RowsManagement = LocalService::Management::Kind;
using Trailing = EnvironmentRows::ServiceRow::Trailing;

TEST(EnvironmentRows, WarningsComeFallbackFirstAndGoWithTheirCause)
{
    EXPECT_TRUE(EnvironmentRows::warnings(false, std::nullopt).isEmpty());
    EXPECT_EQ(EnvironmentRows::warnings(false, QStringLiteral("Stop failed")), QStringList{QStringLiteral("Stop failed")});
    const QStringList both = EnvironmentRows::warnings(true, QStringLiteral("Stop failed"));
    ASSERT_EQ(both.size(), 2);
    EXPECT_TRUE(both[0].startsWith(QStringLiteral("Your login shell did not answer")));
    EXPECT_EQ(both[1], QStringLiteral("Stop failed"));
}

TEST(EnvironmentRows, HomeReadsAsTildeOnlyAsAWholeFolder)
{
    const QString home = QStringLiteral("/home/ann/");
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ann/.cargo/bin", "~/.cargo/bin"},
        {"/home/ann", "~"},
        {"/home/anna/bin", "/home/anna/bin"},
        {"/home/ann/bin:/home/ann/go/bin", "~/bin:~/go/bin"},
        {"/usr/bin", "/usr/bin"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(EnvironmentRows::abbreviatingHome(QString::fromLatin1(text), home), QString::fromLatin1(shown)) << text;
    EXPECT_EQ(EnvironmentRows::abbreviatingHome(QStringLiteral("/bin"), QStringLiteral("/")), QStringLiteral("/bin"));
}

TEST(EnvironmentRows, ToolRowsSayWhatWasFoundAndOfferOnlyWhatExists)
{
    const Tool node{QStringLiteral("node"), QStringLiteral("Node"), QStringLiteral("node"), {}};
    const auto found = EnvironmentRows::tool(
        {node, QStringLiteral("20.11.1"), QStringLiteral("/home/ann/.nvm/node"), QStringLiteral("v20.11.1")},
        QStringLiteral("/home/ann"));
    EXPECT_EQ(found, (EnvironmentRows::ToolRow{QStringLiteral("Node"), EnvironmentRows::ToolRow::Version::number,
                                               QStringLiteral("20.11.1"), QStringLiteral("~/.nvm/node"),
                                               QStringLiteral("v20.11.1"), true, true}));
    const auto silent = EnvironmentRows::tool({node, std::nullopt, QStringLiteral("/usr/bin/node"), std::nullopt}, {});
    EXPECT_EQ(silent.versionText, QStringLiteral("installed"));
    EXPECT_FALSE(silent.canCopy);
    EXPECT_TRUE(silent.canReveal);
    const auto missing = EnvironmentRows::tool({node}, {});
    EXPECT_EQ(missing.versionText, QStringLiteral("not found"));
    EXPECT_FALSE(missing.canCopy || missing.canReveal);
    EXPECT_TRUE(missing.path.isEmpty());
}

TEST(EnvironmentRows, PathRowsBadgeEachIssueAndTheHeaderCountsThem)
{
    const auto onlyUsrBin = [](const QString& path) { return path == QLatin1String("/usr/bin"); };
    const PathInspector::Facts facts{onlyUsrBin, onlyUsrBin};
    const QList<PathEntry> entries = PathInspector::inspect(QStringLiteral("/usr/bin::/opt/brew/bin:bin"), facts);
    ASSERT_EQ(entries.size(), 4);
    const auto empty = EnvironmentRows::path(entries[1], {});
    EXPECT_EQ(empty, (EnvironmentRows::PathRow{QStringLiteral("1"), QStringLiteral("(empty)"), true,
                                                {{QStringLiteral("empty entry"), true}}}));
    EXPECT_EQ(EnvironmentRows::path(entries[2], {}).badges,
              (QList<EnvironmentRows::Badge>{{QStringLiteral("missing"), false}}));
    EXPECT_EQ(EnvironmentRows::path(entries[3], {}).badges.first(), (EnvironmentRows::Badge{QStringLiteral("relative"), true}));
    EXPECT_FALSE(EnvironmentRows::path(entries[0], {}).dimmed);
    const auto header = EnvironmentRows::pathHeader(entries);
    EXPECT_TRUE(header.warning);
    EXPECT_EQ(header.count, QStringLiteral("4 entries"));
    EXPECT_EQ(EnvironmentRows::pathHeader({entries[0]}),
              (EnvironmentRows::PathHeader{QStringLiteral("Nothing wrong with it"), false, QStringLiteral("1 entries")}));
}

TEST(EnvironmentRows, ServiceRowsOfferActionsOnlyForBrewsOwnAndOneAtATime)
{
    LocalService postgres{QStringLiteral("postgres"), QStringLiteral("PostgreSQL")};
    postgres.status = LocalService::Status::running;
    postgres.management = {RowsManagement::homebrew, QStringLiteral("postgresql@16")};
    postgres.listeningPort = 5432;
    LocalService redis{QStringLiteral("redis"), QStringLiteral("Redis")};
    redis.status = LocalService::Status::stopped;
    redis.management = {RowsManagement::homebrew, QStringLiteral("redis")};

    const auto idle = EnvironmentRows::service(postgres, std::nullopt);
    EXPECT_EQ(idle, (EnvironmentRows::ServiceRow{QStringLiteral("PostgreSQL"), true, QStringLiteral("Running"),
                                                 QStringLiteral("port 5432"), Trailing::buttons, {},
                                                 {RowsCommand::stop, RowsCommand::restart}, true}));
    EXPECT_EQ(EnvironmentRows::service(redis, std::nullopt).buttons, QList<RowsCommand>{RowsCommand::start});
    EXPECT_EQ(EnvironmentRows::service(postgres, QStringLiteral("postgres")).trailing, Trailing::progress);
    EXPECT_FALSE(EnvironmentRows::service(redis, QStringLiteral("postgres")).buttonsEnabled);

    for (const auto kind : {RowsManagement::homebrewAsRoot, RowsManagement::unknown}) {
        postgres.management = {kind, {}};
        const auto row = EnvironmentRows::service(postgres, std::nullopt);
        EXPECT_EQ(row.trailing, Trailing::note);
        EXPECT_EQ(row.note, EnvironmentRows::refusal(kind));
        EXPECT_TRUE(row.buttons.isEmpty());
    }
    EXPECT_EQ(EnvironmentRows::refusal(RowsManagement::homebrewAsRoot),
              QStringLiteral("Started as root, so only an administrator can change it"));
}
