#include "Features/Docker/DockerLogFile.h"
#include "Features/Docker/DockerPaletteRows.h"
#include "Features/Docker/DockerQuery.h"

#include <gtest/gtest.h>

using Features::Docker::DockerClient;
using Features::Docker::DockerContainer;
using Features::Docker::DockerListing;
using Features::Docker::DockerLogFile;
using Features::Docker::DockerPaletteRows;

namespace {

DockerContainer paletteContainer(const char* name, const char* state, const char* image,
                                  std::optional<QString> project = std::nullopt, const char* ports = "")
{
    return {QString::fromLatin1(name) + QStringLiteral("-id"), QString::fromLatin1(name), QString::fromLatin1(image),
            QString::fromLatin1(state), QStringLiteral("Exited (0) 2 hours ago"), QString::fromLatin1(ports), project};
}

const QList<DockerContainer> shop{
    paletteContainer("web", "running", "nginx:latest", QStringLiteral("shop"), "8080"),
    paletteContainer("db", "exited", "postgres:16", QStringLiteral("shop")),
    paletteContainer("cache", "paused", "redis:7"),
};

QStringList titles(const QList<Shell::Action>& rows)
{
    QStringList titles;
    for (const Shell::Action& row : rows)
        titles << row.title();
    return titles;
}

} // namespace

TEST(DockerPaletteRows, TheFilterPicksContainersByEveryWord)
{
    const struct {
        const char* query;
        std::optional<QStringList> titles; // none: no docker query
    } cases[] = {
        {"docker", QStringList{"web", "db", "cache"}},
        {"Docker  ", QStringList{"web", "db", "cache"}},
        {"docker shop", QStringList{"web", "db"}},
        {"docker web db", std::nullopt}, // see below: no container holds both
        {"docker shop nginx", QStringList{"web"}},
        {"dockerfile", std::nullopt},
        {"doc", std::nullopt},
    };
    const DockerListing listing{DockerListing::Kind::containers, shop};
    for (const auto& test : cases) {
        const std::optional<QString> filter = Features::Docker::DockerQuery::filter(QString::fromLatin1(test.query));
        if (QByteArray(test.query) == "docker web db") {
            ASSERT_TRUE(filter);
            EXPECT_EQ(titles(DockerPaletteRows::rows(listing, *filter, {})), QStringList{"No container matches \u201Cweb db\u201D"});
            continue;
        }
        ASSERT_EQ(filter.has_value(), test.titles.has_value()) << test.query;
        if (filter) {
            EXPECT_EQ(titles(DockerPaletteRows::rows(listing, *filter, {})), *test.titles) << test.query;
        }
    }
}

TEST(DockerPaletteRows, NoticesSayWhyThereIsNoContainerAndCannotRun)
{
    const struct {
        DockerListing listing;
        const char* filter;
        const char* title;
        const char* detail;
    } cases[] = {
        {{DockerListing::Kind::notRunning, {}, QStringLiteral("Docker is installed but not running.")}, "",
         "Docker is not running", "Docker is installed but not running."},
        {{DockerListing::Kind::notInstalled}, "", "Docker is not installed",
         "Tessary looked for docker in /usr/bin, /usr/local/bin, /snap/bin, ~/.docker/bin and Linuxbrew"},
        {{DockerListing::Kind::containers, {}}, "web", "No containers", "Docker is running and has no containers"},
        {{DockerListing::Kind::containers, {shop[0]}}, "mongo", "No container matches \u201Cmongo\u201D",
         "1 container in all"},
        {{DockerListing::Kind::containers, shop}, "mongo", "No container matches \u201Cmongo\u201D", "3 containers in all"},
    };
    for (const auto& test : cases) {
        const QList<Shell::Action> rows = DockerPaletteRows::rows(test.listing, QString::fromUtf8(test.filter), {});
        ASSERT_EQ(rows.size(), 1) << test.title;
        const Shell::Action& notice = rows.first();
        EXPECT_EQ(notice.id(), QStringLiteral("docker.notice"));
        EXPECT_EQ(notice.title(), QString::fromUtf8(test.title));
        EXPECT_EQ(notice.requirement(), QString::fromUtf8(test.detail));
        EXPECT_EQ(notice.subtitle(), std::nullopt);
        EXPECT_EQ(notice.symbol(), QStringLiteral("shippingbox"));
        EXPECT_TRUE(notice.isSearchOnly());
        EXPECT_FALSE(notice.remembers());
    }
}

TEST(DockerPaletteRows, ARunningContainerShowsItsLogAndAnyOtherStateStarts)
{
    QList<std::pair<DockerClient::Command, QString>> ran;
    QStringList logs;
    const DockerPaletteRows::Hooks hooks{
        .run = [&ran](DockerClient::Command command, const DockerContainer& container) { ran.append({command, container.name}); },
        .showLog = [&logs](const DockerContainer& container) { logs << container.name; },
    };
    const Shell::Action web = DockerPaletteRows::row(shop[0], hooks);
    EXPECT_EQ(web.id(), QStringLiteral("docker.web-id"));
    EXPECT_EQ(web.subtitle(), QStringLiteral("Running \u00B7 :8080 \u00B7 shop \u00B7 nginx:latest"));
    EXPECT_EQ(web.symbol(), QStringLiteral("shippingbox.fill"));
    EXPECT_EQ(web.alternate()->title, QStringLiteral("Stop"));
    ASSERT_EQ(web.more().size(), 3);
    EXPECT_EQ(web.more()[0].title, QStringLiteral("Show Recent Log"));
    EXPECT_EQ(web.more()[1].title, QStringLiteral("Restart"));
    EXPECT_EQ(web.more()[2].symbol, QStringLiteral("stop.fill"));
    web.run()();
    web.more()[1].run();
    EXPECT_EQ(logs, QStringList{"web"});
    EXPECT_EQ(ran, (QList<std::pair<DockerClient::Command, QString>>{{DockerClient::Command::restart, "web"}}));

    // Paused, restarting, exited: not running, whatever the word.
    ran.clear();
    for (const char* state : {"paused", "restarting", "exited", "Running"}) {
        const Shell::Action other = DockerPaletteRows::row(paletteContainer("db", state, "redis:7"), hooks);
        EXPECT_EQ(other.symbol(), QStringLiteral("shippingbox")) << state;
        EXPECT_EQ(other.alternate()->title, QStringLiteral("Start")) << state;
        EXPECT_EQ(other.subtitle(), QStringLiteral("Exited (0) 2 hours ago \u00B7 redis:7")) << state;
        ASSERT_EQ(other.more().size(), 2);
        EXPECT_EQ(other.more()[1].title, QStringLiteral("Show Recent Log"));
        other.run()();
    }
    EXPECT_EQ(ran.size(), 4);
    EXPECT_EQ(ran.first().first, DockerClient::Command::start);
    EXPECT_EQ(DockerPaletteRows::subtitle(paletteContainer("api", "running", "node:20")),
              QStringLiteral("Running \u00B7 node:20"));
}

TEST(DockerPaletteRows, LogFileNamesKeepOnlySafeCharacters)
{
    const struct {
        QString name;
        const char* file;
    } cases[] = {
        {QStringLiteral("web/api:1"), "web_api_1.log"},
        {QStringLiteral("   "), "___.log"},
        {QString(), "container.log"},
        {QStringLiteral("../etc"), ".._etc.log"},
        {QStringLiteral("db_1.prod-2"), "db_1.prod-2.log"},
        {QStringLiteral("caf\u0065\u0301 \u0664\u0662"), "caf\u0065\u0301_\u0664\u0662.log"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(DockerLogFile::path(QStringLiteral("/logs"), test.name), QStringLiteral("/logs/") + QString::fromUtf8(test.file))
            << test.name.toStdString();
}
