#include "Features/Palette/Rows/Web/WebSearchSource.h"

#include "Core/Settings/Records/WebSearch.h"
#include "Features/Palette/PaletteSettings.h"
#include "Features/Palette/Rows/Typed/TypedAnswerChain.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::PaletteSettings;
using Features::Palette::WebSearchSource;

namespace {

// A source over settings of its own, recording what it opened.
struct WebSearchDesk {
    Features::Palette::TypedAnswerChain chain;
    Core::Defaults& defaults = chain.defaults;
    Platform::Fake::FakePasteboard& pasteboard = chain.pasteboard;
    QList<QUrl> opened;
    WebSearchSource source{defaults, pasteboard, [this](const QUrl& address) { opened.append(address); }};
};

Core::WebSearch customWebSearch(const char* id, const char* keyword, const char* urlTemplate)
{
    return {QString::fromUtf8(id), QString::fromUtf8(id).toUpper(), QString::fromUtf8(keyword),
            QString::fromUtf8(urlTemplate)};
}

} // namespace

TEST(WebSearchSource, AKeywordAndWordsGiveOneRowThatOpensTheSearch)
{
    WebSearchDesk desk;
    const auto rows = desk.source.answer(QStringLiteral("  G  rust traits "));
    ASSERT_TRUE(rows && rows->size() == 1);
    const Action& row = rows->first();
    EXPECT_EQ(row.id(), QStringLiteral("web.google"));
    EXPECT_EQ(row.title(), QStringLiteral("Search Google for \u201Crust traits\u201D"));
    EXPECT_EQ(row.subtitle(), QStringLiteral("g rust traits"));
    EXPECT_EQ(row.symbol(), QStringLiteral("magnifyingglass"));
    EXPECT_EQ(row.group(), QStringLiteral("Search the web"));
    EXPECT_EQ(row.scoreOffset(), 100000);
    EXPECT_FALSE(row.remembers());

    row.run()();
    ASSERT_EQ(desk.opened.size(), 1);
    EXPECT_EQ(desk.opened.first().toString(QUrl::FullyEncoded),
              QStringLiteral("https://www.google.com/search?q=rust%20traits"));
    ASSERT_TRUE(row.alternate());
    EXPECT_EQ(row.alternate()->title, QStringLiteral("Copy the Link"));
    row.alternate()->run();
    EXPECT_EQ(desk.pasteboard.text(), QStringLiteral("https://www.google.com/search?q=rust%20traits"));

    for (const char* query : {"g", "g   ", "yt\t", "zz rust", "google rust", ""})
        EXPECT_FALSE(desk.source.answer(QString::fromUtf8(query))) << query;
}

TEST(WebSearchSource, PutsTheWordsInPercentEncodedInEveryPlace)
{
    WebSearchDesk desk;
    desk.defaults.rules().write(PaletteSettings::customWebSearches,
                                {customWebSearch("twice", "tw", "https://x.example/{query}?again={query}")});
    const struct {
        const char* query;
        const char* link;
    } cases[] = {
        {"g fish & chips", "https://www.google.com/search?q=fish%20%26%20chips"},
        {"g a-b_c.d~e 42", "https://www.google.com/search?q=a-b_c.d~e%2042"},
        {"g café", "https://www.google.com/search?q=caf%C3%A9"},
        {"g a/b#c?d=e", "https://www.google.com/search?q=a%2Fb%23c%3Fd%3De"},
        {"tw a b", "https://x.example/a%20b?again=a%20b"},
    };
    for (const auto& c : cases) {
        const auto rows = desk.source.answer(QString::fromUtf8(c.query));
        ASSERT_TRUE(rows && rows->size() == 1) << c.query;
        rows->first().alternate()->run();
        EXPECT_EQ(desk.pasteboard.text(), QString::fromUtf8(c.link)) << c.query;
    }
}

TEST(WebSearchSource, ASearchThatGivesNoWebAddressGivesNoRow)
{
    WebSearchDesk desk;
    desk.defaults.rules().write(PaletteSettings::customWebSearches,
                                {customWebSearch("script", "js", "javascript:{query}"),
                                 customWebSearch("local", "lf", "file:///tmp/{query}"),
                                 customWebSearch("hostless", "hl", "https:///{query}")});
    for (const char* query : {"js alert(1)", "lf passwd", "hl x"})
        EXPECT_FALSE(desk.source.answer(QString::fromUtf8(query))) << query;
    EXPECT_TRUE(desk.opened.isEmpty());
}

TEST(WebSearchSource, FallsBackOnTheDefaultSearchThenItsCompanions)
{
    const Core::WebSearch jira = customWebSearch("jira", "j", "https://jira.example/?q={query}");
    const Core::WebSearch broken = customWebSearch("broken", "b", "javascript:{query}");
    const struct {
        std::optional<QString> defaultID;
        QList<Core::WebSearch> custom;
        QStringList ids;
    } cases[] = {
        {std::nullopt, {}, {"web.google", "web.duckduckgo", "web.youtube", "web.wikipedia"}},
        {QStringLiteral("youtube"), {}, {"web.youtube", "web.google", "web.duckduckgo", "web.wikipedia"}},
        {QStringLiteral("bing"), {}, {"web.bing", "web.google", "web.duckduckgo", "web.youtube"}},
        {QStringLiteral("jira"), {jira}, {"web.jira", "web.google", "web.duckduckgo", "web.youtube"}},
        {QStringLiteral("gone"), {}, {"web.google", "web.duckduckgo", "web.youtube", "web.wikipedia"}},
        // A candidate without an address is left out, not replaced by the next.
        {QStringLiteral("broken"), {broken}, {"web.google", "web.duckduckgo", "web.youtube"}},
    };
    for (const auto& c : cases) {
        WebSearchDesk desk;
        if (c.defaultID)
            desk.defaults.rules().write(PaletteSettings::defaultWebSearch, *c.defaultID);
        desk.defaults.rules().write(PaletteSettings::customWebSearches, c.custom);
        const QList<Action> rows = desk.source.fallback(QStringLiteral(" \tcats and dogs  "));
        EXPECT_EQ(Features::Palette::TypedAnswerChain::ids(rows), c.ids) << c.defaultID.value_or("unset").toStdString();
        for (const Action& row : rows) {
            EXPECT_TRUE(row.title().endsWith(QStringLiteral(" for \u201Ccats and dogs\u201D"))) << row.title().toStdString();
            EXPECT_EQ(row.scoreOffset(), 0);
            EXPECT_FALSE(row.remembers());
        }
    }

    WebSearchDesk desk;
    for (const char* query : {"", "   ", " \t "})
        EXPECT_TRUE(desk.source.fallback(QString::fromUtf8(query)).isEmpty()) << query;
}
