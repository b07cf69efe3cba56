#include "Features/Palette/AddWebSearchDraft.h"
#include "Features/Palette/PaletteSettings.h"
#include "Features/Palette/WebSearchSettings.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QUuid>

#include <gtest/gtest.h>

using Features::Palette::AddWebSearchDraft;
using Features::Palette::PaletteSettings;
using Features::Palette::WebSearchSettings;

namespace {

QStringList webSearchNames(const QList<Core::WebSearch>& searches)
{
    QStringList names;
    for (const Core::WebSearch& search : searches)
        names.append(search.name);
    return names;
}

AddWebSearchDraft typedDraft(const char* name, const char* keyword, const char* url = "https://x.example/?q={query}")
{
    return AddWebSearchDraft{QString::fromUtf8(name), QString::fromUtf8(keyword), QString::fromUtf8(url)};
}

} // namespace

TEST(AddWebSearchDraft, ShowsTheProblemOnceANameOrKeywordIsTyped)
{
    const AddWebSearchDraft fresh;
    EXPECT_EQ(fresh.urlTemplate, QStringLiteral("https://"));
    EXPECT_FALSE(fresh.shownProblem());
    EXPECT_FALSE(fresh.canAdd());

    const struct {
        AddWebSearchDraft draft;
        std::optional<QString> shown;
    } cases[] = {
        {typedDraft("   ", "k"), QStringLiteral("Give it a name.")},
        {typedDraft("Jira", "two words"), QStringLiteral("The keyword is one word, such as \"jira\".")},
        {typedDraft("Jira", "", "https://"), QStringLiteral("The keyword is one word, such as \"jira\".")},
        {typedDraft("Jira", "j", "https://"), QStringLiteral("The URL needs {query} where the words go.")},
        {typedDraft("Jira", "j", "ftp://x/{query}"), QStringLiteral("The URL needs to be an http or https address.")},
        {typedDraft("", "", "ftp://x/{query}"), std::nullopt},
        {typedDraft("Jira", "j"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.draft.shownProblem(), c.shown) << c.draft.name.toStdString() << "|" << c.draft.keyword.toStdString();
    EXPECT_FALSE(typedDraft("", "", "ftp://x/{query}").canAdd()) << "no name, even though nothing is shown";
}

TEST(AddWebSearchDraft, CleansWhatItSaves)
{
    const Core::WebSearch cleaned = typedDraft(" Jira\t", " Jira ", "  https://jira.example/?q={query} ").cleaned();
    EXPECT_EQ(cleaned.name, QStringLiteral("Jira"));
    EXPECT_EQ(cleaned.keyword, QStringLiteral("jira"));
    EXPECT_EQ(cleaned.urlTemplate, QStringLiteral("https://jira.example/?q={query}"));
    EXPECT_FALSE(QUuid::fromString(cleaned.id).isNull());
    EXPECT_EQ(cleaned.id, cleaned.id.toUpper());
    EXPECT_NE(typedDraft("A", "a").cleaned().id, typedDraft("A", "a").cleaned().id);
}

TEST(WebSearchSettings, CustomSearchesHideAndReturnBuiltIns)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    WebSearchSettings settings(defaults);
    EXPECT_EQ(settings.defaultID(), QStringLiteral("google"));
    EXPECT_TRUE(settings.custom().isEmpty());
    EXPECT_EQ(settings.choices(), Core::WebSearch::builtIn());
    EXPECT_FALSE(store.object(QStringLiteral("palette.defaultWebSearch"))) << "loading writes nothing";

    const Core::WebSearch mine = typedDraft("Mine", "G").cleaned();
    settings.add(mine);
    EXPECT_EQ(webSearchNames(settings.choices()).first(), QStringLiteral("Mine"));
    EXPECT_FALSE(webSearchNames(settings.choices()).contains(QStringLiteral("Google")));
    EXPECT_EQ(defaults.rules().read(PaletteSettings::customWebSearches), QList<Core::WebSearch>{mine});

    const Core::WebSearch second = typedDraft("Second", "g").cleaned();
    settings.add(second);
    EXPECT_EQ(settings.custom(), (QList<Core::WebSearch>{mine, second}));
    EXPECT_EQ(Core::WebSearch::parse(QStringLiteral("g cats"), PaletteSettings::webSearches(defaults.rules()))->first, mine);

    settings.setDefaultID(mine.id);
    EXPECT_EQ(defaults.rules().read(PaletteSettings::defaultWebSearch), mine.id);
    settings.remove(mine.id);
    settings.remove(second.id);
    EXPECT_EQ(settings.choices(), Core::WebSearch::builtIn());
    EXPECT_EQ(defaults.rules().read(PaletteSettings::defaultWebSearch), mine.id) << "removing the default search leaves the setting";
    EXPECT_EQ(WebSearchSettings(defaults).defaultID(), mine.id);
}
