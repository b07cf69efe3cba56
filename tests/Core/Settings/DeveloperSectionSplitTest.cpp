#include "Core/Settings/DeveloperSectionSplit.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/HubTilePreference.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Log/Fake/FakeLogSink.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/QtPrinters.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using Core::DeveloperSectionSplit;

// Entries written as "name+" (on) or "name-" (off); names need not be sections.
QList<Core::StoredSectionEntry> storedEntries(const QString& text)
{
    QList<Core::StoredSectionEntry> result;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        result.append({word.chopped(1), word.endsWith(u'+')});
    return result;
}

QString entryText(const std::optional<QList<Core::StoredSectionEntry>>& entries)
{
    if (!entries)
        return QStringLiteral("<nothing>");
    QStringList words;
    for (const Core::StoredSectionEntry& entry : *entries)
        words.append(entry.section + (entry.isEnabled ? u'+' : u'-'));
    return words.join(u' ');
}

struct SplitCase {
    const char* stored;
    bool docker;
    const char* expected;
};

TEST(DeveloperSectionSplit, TheRetiredSectionBecomesThreeWhereItStood)
{
    const SplitCase cases[] = {
        {"volume+ displays+ servers+ system+", true, "volume+ displays+ devServers+ aiUsage+ containers+ system+"},
        {"volume+ displays+ servers+ system+", false, "volume+ displays+ devServers+ aiUsage+ containers- system+"},
        {"volume+ displays+ servers- system+", true, "volume+ displays+ devServers- aiUsage- containers- system+"},
        // What the list holds already is not added again; repeats of the old id go.
        {"aiUsage- servers+ weather+ servers-", true, "aiUsage- devServers+ containers+ weather+"},
        {"volume+ system+", true, "<nothing>"},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(entryText(DeveloperSectionSplit::split(storedEntries(QString::fromLatin1(c.stored)), c.docker)),
                  QString::fromLatin1(c.expected))
            << c.stored << (c.docker ? " with Docker" : "");
    }

    EXPECT_EQ(DeveloperSectionSplit::split(QByteArray(R"([{"section":"servers","isEnabled":true}])"), false),
              QByteArray(R"([{"isEnabled":true,"section":"devServers"},{"isEnabled":true,"section":"aiUsage"},)"
                         R"({"isEnabled":false,"section":"containers"}])"));
    EXPECT_EQ(DeveloperSectionSplit::split(QByteArray(R"([{"section":"servers"}])"), false), std::nullopt);
    EXPECT_EQ(DeveloperSectionSplit::split(QByteArray("[]"), false), std::nullopt);
}

TEST(DeveloperSectionSplit, OldHubAndPaletteIdsOpenDevServers)
{
    EXPECT_EQ(DeveloperSectionSplit::renamed({"section.servers", "section.devServers"}),
              QStringList{"section.devServers"});
    EXPECT_EQ(DeveloperSectionSplit::renamed({"panel.system", "panel.servers", "section.servers"}),
              (QStringList{"panel.system", "panel.devServers", "section.devServers"}));
    EXPECT_EQ(DeveloperSectionSplit::renamed({"section.devServers", "section.devServers"}), std::nullopt)
        << "repeats alone are not a migration";

    const auto tiles = DeveloperSectionSplit::renamedTiles({{"section.servers", false}, {"section.system", true}});
    EXPECT_EQ(tiles, (QList<Core::HubTilePreference>{{"section.devServers", false}, {"section.system", true}}));

    const QJsonArray bindings = QJsonDocument::fromJson(
        R"([{"actionID":"panel.servers","shortcut":{"keyCode":1},"title":"Open Developer","extra":1},)"
        R"({"actionID":"panel.system","shortcut":{"keyCode":2},"title":"Open System"}])").array();
    const auto renamedBindings = DeveloperSectionSplit::renamedBindings(bindings);
    ASSERT_TRUE(renamedBindings);
    EXPECT_EQ(QJsonDocument(*renamedBindings),
              QJsonDocument::fromJson(
                  R"([{"actionID":"panel.devServers","shortcut":{"keyCode":1},"title":"Open Dev Servers","extra":1},)"
                  R"({"actionID":"panel.system","shortcut":{"keyCode":2},"title":"Open System"}])"));
}

class StoredChoicesTest : public ::testing::Test {
protected:
    void SetUp() override { sink.clear(); }
    QList<std::optional<Platform::SettingsValue>> migratedKeys() const
    {
        QList<std::optional<Platform::SettingsValue>> values;
        for (const char* key : {"panel.sections", "favourites.ids", "hub.tiles", "palette.actionShortcuts"})
            values.append(store.object(QString::fromLatin1(key)));
        return values;
    }

    Platform::Fake::FakeLogSink& sink = Platform::Fake::FakeBackends::installed().fakeLogSink();
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
};

TEST_F(StoredChoicesTest, TheMigrationRunsOnceAndThenFindsNothingToDo)
{
    store.setObject(QStringLiteral("panel.sections"), QByteArray(R"([{"section":"servers","isEnabled":true}])"));
    store.setObject(QStringLiteral("favourites.ids"), QStringList{"section.servers"});
    defaults.setHubTiles({{"panel.servers", true}});
    const QByteArray shortcut = R"({"keyCode":2,"carbonModifiers":256,"character":"d"})";
    store.setObject(QStringLiteral("palette.actionShortcuts"),
                    QByteArray(R"([{"actionID":"panel.servers","shortcut":)" + shortcut + R"(,"title":"x"}])"));

    DeveloperSectionSplit::migrateStoredChoices(defaults, true);
    EXPECT_EQ(store.data(QStringLiteral("panel.sections")),
              QByteArray(R"([{"isEnabled":true,"section":"devServers"},{"isEnabled":true,"section":"aiUsage"},)"
                         R"({"isEnabled":true,"section":"containers"}])"));
    EXPECT_EQ(defaults.favouriteIds(), QStringList{"section.devServers"});
    EXPECT_EQ(defaults.hubTiles(), (QList<Core::HubTilePreference>{{"panel.devServers", true}}));
    EXPECT_EQ(QJsonDocument::fromJson(store.data(QStringLiteral("palette.actionShortcuts")).value_or("")),
              QJsonDocument::fromJson(R"([{"actionID":"panel.devServers","shortcut":)" + shortcut
                                      + R"(,"title":"Open Dev Servers"}])"));
    EXPECT_EQ(sink.messages(), QStringList{"Split the Developer section into three, Docker present true"});

    const auto before = migratedKeys();
    DeveloperSectionSplit::migrateStoredChoices(defaults, true);
    EXPECT_EQ(migratedKeys(), before);
    EXPECT_EQ(sink.messages().size(), 1) << "a second launch logs nothing";
}

TEST_F(StoredChoicesTest, InputsThatDoNotDecodeAreLeftAsTheyAre)
{
    store.setObject(QStringLiteral("panel.sections"), QByteArray(R"([{"section":"servers"}])"));
    store.setObject(QStringLiteral("hub.tiles"), QByteArray(R"([{"id":"section.servers"}])"));
    store.setObject(QStringLiteral("palette.actionShortcuts"),
                    QByteArray(R"([{"actionID":"panel.servers","shortcut":"none","title":"x"}])"));
    store.setObject(QStringLiteral("favourites.ids"), QStringLiteral("section.servers"));
    const auto before = migratedKeys();
    DeveloperSectionSplit::migrateStoredChoices(defaults, true);
    EXPECT_EQ(migratedKeys(), before);
    EXPECT_TRUE(sink.messages().isEmpty());
}

} // namespace
