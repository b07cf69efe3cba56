#include "Features/Homebrew/HomebrewBridge.h"

#include "StandInBrew.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using Features::Homebrew::HomebrewBridge;
using Features::Homebrew::HomebrewPackage;
using Kind = HomebrewPackage::Kind;

namespace {

const QByteArray infoReport = R"({
  "formulae": [
    {"name": "wget", "desc": "Internet file retriever", "homepage": "https://example.org/wget",
     "installed": [{"version": "1.21.3"}, {"built_as_bottle": true}, {"version": "1.21.4"}], "pinned": true},
    {"name": "Bash", "installed": [{"version": "5.2"}], "pinned": false},
    {"name": "", "installed": []},
    {"desc": "no name"},
    {"name": "foo", "desc": 7, "pinned": "yes"},
    {"name": "awk", "installed": "1"}
  ],
  "casks": [
    {"token": "foo", "installed": null, "artifacts": [{"app": ["Foo.app", {"target": "Bar.app"}]}]},
    {"token": "curl", "installed": "8.0", "artifacts": [{"app": ["Curl.app"], "target": "/Applications/Curl Beta.app"}]},
    {"name": ["no token"]}
  ]
})";

const QByteArray outdatedReport = R"({
  "formulae": [{"name": "wget", "current_version": "1.22"}, {"name": "foo", "current_version": "2"}, {"name": "x"}],
  "casks": [{"name": "foo", "current_version": "3"}]
})";

QStringList homebrewNamesOf(const QList<HomebrewPackage>& packages)
{
    QStringList names;
    for (const HomebrewPackage& package : packages)
        names << HomebrewPackage::rawValue(package.kind) + ':' + package.name;
    return names;
}

} // namespace

TEST(HomebrewBridge, ReadsBothReportsIntoSortedPackages)
{
    const auto outdated = HomebrewBridge::parseOutdated(outdatedReport);
    EXPECT_EQ(outdated, (QHash<QString, QString>{{"wget", "1.22"}, {"foo", "3"}}));
    const auto packages = HomebrewBridge::parseInstalled(infoReport, outdated);
    ASSERT_TRUE(packages);
    // Case aside, stable: the formula foo before the cask foo.
    EXPECT_EQ(homebrewNamesOf(*packages), (QStringList{"formula:awk", "formula:Bash", "cask:curl", "formula:foo", "cask:foo", "formula:wget"}));
    const HomebrewPackage& wget = packages->at(5);
    EXPECT_EQ(wget, (HomebrewPackage{"wget", Kind::formula, QString("Internet file retriever"), QString("https://example.org/wget"),
                        {"1.21.3", "1.21.4"}, QString("1.22"), true, {}}));
    const HomebrewPackage& formulaFoo = packages->at(3);
    EXPECT_EQ(formulaFoo.description, std::nullopt); // a number is no description
    EXPECT_FALSE(formulaFoo.isPinned);
    EXPECT_FALSE(packages->at(1).isPinned); // pinned: false
    EXPECT_EQ(formulaFoo.availableVersion, "3"); // the one value for the name
    const HomebrewPackage& caskFoo = packages->at(4);
    EXPECT_TRUE(caskFoo.installedVersions.isEmpty());
    EXPECT_EQ(caskFoo.appNames, (QStringList{"Bar.app"}));
    EXPECT_EQ(packages->at(2).appNames, (QStringList{"Curl Beta.app"}));
    EXPECT_EQ(packages->at(2).installedVersions, (QStringList{"8.0"}));
    EXPECT_TRUE(packages->at(0).installedVersions.isEmpty()); // "installed" of another type

    for (const char* notAnObject : {"", "[]", "\"text\"", "{\"formulae\": ["})
        EXPECT_EQ(HomebrewBridge::parseInstalled(notAnObject, {}), std::nullopt) << notAnObject;
    EXPECT_EQ(HomebrewBridge::parseInstalled("{}", {}), QList<HomebrewPackage>{});
    EXPECT_TRUE(HomebrewBridge::parseOutdated("[1]").isEmpty());
}

TEST(HomebrewBridge, AppNamesOfACask)
{
    const struct {
        const char* artifacts;
        QStringList names;
    } cases[] = {
        {R"([{"app": ["Foo.app", {"target": "Bar.app"}]}])", {"Bar.app"}},
        {R"([{"app": ["Foo.app"]}])", {"Foo.app"}},
        {R"([{"app": ["Foo.app", "Foo Helper"]}])", {"Foo.app"}},
        {R"([{"app": ["Foo.app"], "target": "/Applications/Foo Beta.app"}])", {"Foo Beta.app"}},
        {R"([{"binary": ["foo"]}, {"app": ["A.app"]}])", {"A.app"}},
        {R"([{"app": []}, {"app": [7]}, {"app": "A.app"}])", {}},
        {R"([{"app": ["A.app"]}, "loose"])", {}}, // not all objects
        {R"({"app": ["A.app"]})", {}},
    };
    for (const auto& c : cases) {
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray("{\"a\":") + c.artifacts + "}");
        EXPECT_EQ(HomebrewBridge::appNames(document.object().value("a")), c.names) << c.artifacts;
    }
}

TEST(HomebrewBridge, FindsBrewAtTheFirstPlaceAndRunsItsReportsWithoutUpdating)
{
    StandInBrew brew;
    StandInBrew second;
    second.write("exit 1\n");
    brew.write(R"(case "$1" in
info) printf '%s' '{"formulae":[{"name":"wget","installed":[{"version":"1.0"}]}],"casks":[]}' ;;
outdated) printf '%s' '{"formulae":[{"name":"wget","current_version":"2.0"}]}' ;;
esac
)");
    QFile plain(brew.folder.filePath("plain-brew"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const HomebrewBridge bridge({brew.folder.filePath("absent/brew"), plain.fileName(), brew.path, second.path});
    EXPECT_EQ(bridge.executablePath(), brew.path) << "a file that cannot run is passed over";
    const auto packages = bridge.installedPackages();
    ASSERT_EQ(packages.size(), 1);
    EXPECT_EQ(packages.first().availableVersion, "2.0");
    const QString path = HomebrewBridge::pathVariable();
    EXPECT_EQ(brew.called(), QStringLiteral("info --json=v2 --installed | %1 | 1 | 11\noutdated --json=v2 | %1 | 1 | 11\n").arg(path));
    EXPECT_TRUE(path.startsWith("/home/linuxbrew/.linuxbrew/bin:/home/linuxbrew/.linuxbrew/sbin:" + QDir::homePath() + "/.linuxbrew/bin:"));
    EXPECT_TRUE(path.endsWith(":/usr/bin:/bin:/usr/sbin:/sbin"));
    EXPECT_EQ(HomebrewBridge::environment(false).value("HOME"), QDir::homePath());
    EXPECT_FALSE(HomebrewBridge::environment(true).contains("HOMEBREW_NO_AUTO_UPDATE"));
    EXPECT_EQ(second.called(), QString());

    EXPECT_FALSE(HomebrewBridge({brew.folder.filePath("absent/brew")}).isInstalled());
    EXPECT_TRUE(HomebrewBridge({brew.folder.filePath("absent/brew")}).installedPackages().isEmpty());
}

TEST(HomebrewBridge, FailingReportsGiveWhatTheyCan)
{
    StandInBrew brew;
    const HomebrewBridge bridge({brew.path});
    // The outdated report failing leaves the list without available versions.
    brew.write(R"(case "$1" in
info) printf '%s' '{"formulae":[{"name":"wget"}]}' ;;
outdated) echo '{"formulae":[{"name":"wget","current_version":"2.0"}]}'; exit 1 ;;
esac
)");
    const auto packages = bridge.installedPackages();
    ASSERT_EQ(packages.size(), 1);
    EXPECT_EQ(packages.first().availableVersion, std::nullopt);
    // A failing first report asks nothing more.
    QFile::remove(brew.calls);
    brew.write("exit 3\n");
    EXPECT_TRUE(bridge.installedPackages().isEmpty());
    EXPECT_EQ(brew.called().count('\n'), 1);
    brew.write("echo '[1]'\n");
    EXPECT_TRUE(bridge.installedPackages().isEmpty());
}

TEST(HomebrewBridge, AReportPastItsLimitEndsEvenWhenBrewIgnoresTheSignalAndAChildHoldsThePipe)
{
    StandInBrew brew;
    // Ignores the first SIGTERM, leaves a child holding the output, and never ends by itself.
    brew.write(R"(trap 'trap - TERM' TERM
sleep 30 &
printf '{"formulae":'
while :; do sleep 0.05; done
)");
    const HomebrewBridge bridge({brew.path}, {std::chrono::milliseconds(400), std::chrono::milliseconds(300)});
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(bridge.run(HomebrewBridge::infoArguments()), std::nullopt);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_GE(clock.elapsed(), 400);

    // Once brew has ended, a child still holding the pipe delays the
    // answer by the grace at most.
    brew.write("sleep 3 &\necho '{}'\n");
    clock.restart();
    EXPECT_EQ(bridge.run(HomebrewBridge::infoArguments()), "{}\n");
    EXPECT_LT(clock.elapsed(), 1500);
}
