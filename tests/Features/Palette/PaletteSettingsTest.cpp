#include "Features/Palette/PaletteSettings.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Settings/FileUserDefaults.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Core::BookmarkBrowser;
using Core::WebSearch;
using Features::Palette::PaletteSettings;
using Platform::SettingsValue;

namespace {

class PaletteSettingsTest : public ::testing::Test {
protected:
    void store(const char* key, const SettingsValue& value) { fake.setObject(QString::fromUtf8(key), value); }
    void storeJson(const char* key, const char* json) { store(key, QByteArray(json)); }
    std::optional<SettingsValue> stored(const char* key) const { return fake.object(QString::fromUtf8(key)); }
    QByteArray storedBytes(const char* key) const { return fake.data(QString::fromUtf8(key)).value_or("<none>"); }

    Platform::Fake::FakeUserDefaults fake;
    Core::SettingsRules rules{fake};
};

const WebSearch jiraSearch{QStringLiteral("A1"), QStringLiteral("Jira"), QStringLiteral("j"),
                           QStringLiteral("https://jira.example/?q={query}")};

} // namespace

TEST_F(PaletteSettingsTest, CustomWebSearchesComeFirstAndHideBuiltInsWithTheSameKeyword)
{
    EXPECT_TRUE(rules.read(PaletteSettings::customWebSearches).isEmpty());
    EXPECT_EQ(PaletteSettings::webSearches(rules), WebSearch::builtIn());

    const WebSearch myGoogle{QStringLiteral("B2"), QStringLiteral("Mine"), QStringLiteral("G"),
                             QStringLiteral("https://search.example/?q={query}")};
    rules.write(PaletteSettings::customWebSearches, {jiraSearch, myGoogle});
    EXPECT_EQ(QJsonDocument::fromJson(storedBytes("palette.customWebSearches")),
              QJsonDocument::fromJson(
                  R"([{"id":"A1","name":"Jira","keyword":"j","template":"https://jira.example/?q={query}"},)"
                  R"({"id":"B2","name":"Mine","keyword":"G","template":"https://search.example/?q={query}"}])"));
    EXPECT_EQ(rules.read(PaletteSettings::customWebSearches), (QList<WebSearch>{jiraSearch, myGoogle}));
    const QList<WebSearch> effective = PaletteSettings::webSearches(rules);
    ASSERT_EQ(effective.size(), 11);
    EXPECT_EQ(effective[0], jiraSearch);
    EXPECT_EQ(effective[1], myGoogle);
    EXPECT_EQ(effective[2].id, QStringLiteral("duckduckgo"));

    storeJson("palette.customWebSearches", R"([{"id":"A1","name":"Jira","keyword":"j"}])");
    EXPECT_TRUE(rules.read(PaletteSettings::customWebSearches).isEmpty());
    EXPECT_EQ(PaletteSettings::webSearches(rules), WebSearch::builtIn());
}

// An unreadable stored list reads empty but is not lost to the next write:
// it is kept under a side key first, and a second one under the next.
TEST_F(PaletteSettingsTest, AnUnreadableCustomListIsKeptAsideBeforeItIsReplaced)
{
    const WebSearch mine{QStringLiteral("A1"), QStringLiteral("Mine"), QStringLiteral("m"),
                         QStringLiteral("https://x.example/?q={query}")};
    storeJson("palette.customWebSearches", R"([{"id":"A1","name":"Jira","keyword":"j"}])");
    rules.write(PaletteSettings::customWebSearches, {mine});
    EXPECT_EQ(storedBytes("palette.customWebSearches.unreadable"), QByteArray(R"([{"id":"A1","name":"Jira","keyword":"j"}])"));
    EXPECT_EQ(rules.read(PaletteSettings::customWebSearches), QList<WebSearch>{mine});

    rules.write(PaletteSettings::customWebSearches, {});
    EXPECT_FALSE(stored("palette.customWebSearches.unreadable-2")) << "a readable list is simply replaced";

    store("palette.customWebSearches", SettingsValue(QStringLiteral("not data")));
    rules.write(PaletteSettings::customWebSearches, {mine});
    EXPECT_EQ(stored("palette.customWebSearches.unreadable-2"), SettingsValue(QStringLiteral("not data")));
    EXPECT_EQ(storedBytes("palette.customWebSearches.unreadable"), QByteArray(R"([{"id":"A1","name":"Jira","keyword":"j"}])"));

    EXPECT_EQ(rules.read(PaletteSettings::defaultWebSearch), QStringLiteral("google"));
    rules.write(PaletteSettings::defaultWebSearch, QStringLiteral("A1"));
    EXPECT_EQ(stored("palette.defaultWebSearch"), SettingsValue(QStringLiteral("A1")));
    EXPECT_EQ(rules.read(PaletteSettings::defaultWebSearch), QStringLiteral("A1"));
}

TEST_F(PaletteSettingsTest, DisabledBookmarkBrowsersDropUnknownNamesAndAreStoredSorted)
{
    store("palette.disabledBookmarkBrowsers", QStringList{"safari", "opera", "arc"});
    EXPECT_EQ(rules.read(PaletteSettings::disabledBookmarkBrowsers),
              (QSet<BookmarkBrowser>{BookmarkBrowser::safari, BookmarkBrowser::arc}));
    rules.write(PaletteSettings::disabledBookmarkBrowsers,
                {BookmarkBrowser::firefox, BookmarkBrowser::chrome, BookmarkBrowser::brave});
    EXPECT_EQ(stored("palette.disabledBookmarkBrowsers"), SettingsValue(QStringList{"brave", "chrome", "firefox"}));
}

TEST_F(PaletteSettingsTest, TheActionHistoryReadsWholeNumbersAsSecondsAndOneTextAsNothing)
{
    using Dictionary = SettingsValue::Dictionary;
    EXPECT_TRUE(rules.read(PaletteSettings::actionHistory).isEmpty());
    store("palette.actionHistory", Dictionary{{QStringLiteral("a"), 1.5}, {QStringLiteral("b"), qint64(2)}});
    EXPECT_EQ(rules.read(PaletteSettings::actionHistory),
              (QMap<QString, double>{{QStringLiteral("a"), 1.5}, {QStringLiteral("b"), 2.0}}));
    store("palette.actionHistory", Dictionary{{QStringLiteral("a"), 1.5}, {QStringLiteral("b"), QStringLiteral("text")}});
    EXPECT_TRUE(rules.read(PaletteSettings::actionHistory).isEmpty());
}

TEST(PaletteSettingsOnFile, WhatIsWrittenReadsBackUnchangedAfterARestart)
{
    struct Readings {
        QList<WebSearch> custom;
        QList<WebSearch> merged;
        QSet<BookmarkBrowser> disabled;
        QMap<QString, double> history;
    };
    const auto readAll = [](const Core::SettingsRules& rules) {
        return Readings{rules.read(PaletteSettings::customWebSearches), PaletteSettings::webSearches(rules),
                        rules.read(PaletteSettings::disabledBookmarkBrowsers), rules.read(PaletteSettings::actionHistory)};
    };
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/config/Tessary/settings.plist");
    Readings fresh, written;
    {
        Platform::Linux::FileUserDefaults store(path);
        Core::SettingsRules rules(store);
        fresh = readAll(rules);
        rules.write(PaletteSettings::customWebSearches,
                    {{QStringLiteral("C0FFEE"), QStringLiteral("Docs"), QStringLiteral("g"),
                      QStringLiteral("https://docs.example/?q={query}")}});
        rules.write(PaletteSettings::disabledBookmarkBrowsers, {BookmarkBrowser::safari});
        store.setObject(PaletteSettings::actionHistory.key,
                        SettingsValue::Dictionary{{QStringLiteral("app.quit"), 1700000000.25}});
        written = readAll(rules);
    }
    Platform::Linux::FileUserDefaults reopened(path);
    const Readings reread = readAll(Core::SettingsRules(reopened));
    EXPECT_NE(written.custom, fresh.custom);
    EXPECT_NE(written.merged, fresh.merged);
    EXPECT_NE(written.disabled, fresh.disabled);
    EXPECT_NE(written.history, fresh.history);
    EXPECT_EQ(reread.custom, written.custom);
    EXPECT_EQ(reread.merged, written.merged);
    EXPECT_EQ(reread.disabled, written.disabled);
    EXPECT_EQ(reread.history, written.history);
}
