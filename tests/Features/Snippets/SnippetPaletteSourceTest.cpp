#include "Features/Snippets/SnippetPaletteSource.h"

#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetStore.h"
#include "FakeSnippetExpansion.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/RankedRows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Shell::Action;
using Features::Snippets::Snippet;
using Features::Snippets::SnippetPaletteSource;
using Features::Snippets::SnippetService;
using Features::Snippets::SnippetStore;

namespace {

// The snippet service over a temporary folder and a fake expander, and the
// palette's rows over it.
struct SnippetRowsRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    Platform::Fake::FakePasteboard pasteboard;
    FakeSnippetExpansion* expansion = nullptr;
    bool trusted = true;
    std::unique_ptr<SnippetService> service;
    std::unique_ptr<SnippetPaletteSource> source;

    explicit SnippetRowsRig(const QList<Snippet>& stored)
    {
        SnippetStore(folder.path()).save(stored);
        auto fake = std::make_unique<FakeSnippetExpansion>();
        expansion = fake.get();
        service = std::make_unique<SnippetService>(std::make_unique<SnippetStore>(folder.path()), rules,
                                                   std::move(fake), [this] { return trusted; });
        source = std::make_unique<SnippetPaletteSource>(*service, pasteboard);
    }
    QList<Action> rows() { return source->rows({}); }
};

Snippet snippet(const QString& trigger, const QString& expansion, bool isEnabled = true)
{
    return Snippet{QUuid::createUuid(), trigger, expansion, isEnabled};
}

} // namespace

TEST(SnippetPaletteSource, MakesOneSearchOnlyRowPerSwitchedOnSnippetWithAnExpansion)
{
    struct Case {
        const char* what;
        Snippet snippet;
        std::optional<QString> title; // none: no row
        QString subtitle = {};
    };
    const Case cases[] = {
        {"switched off", snippet(QStringLiteral(";sig"), QStringLiteral("Regards"), false), std::nullopt},
        {"nothing to expand to", snippet(QStringLiteral(";sig"), QString()), std::nullopt},
        {"plain", snippet(QStringLiteral(";sig"), QStringLiteral("Regards,\nAda")), QStringLiteral("Regards,"),
         QStringLiteral("Snippet ;sig")},
        {"no trigger", snippet(QString(), QStringLiteral("Hello")), QStringLiteral("Hello"), QStringLiteral("Snippet ")},
        {"blank lines first", snippet(QStringLiteral(";a"), QStringLiteral("\r\n\n\u2028Dear {clipboard}")),
         QStringLiteral("Dear {clipboard}"), QStringLiteral("Snippet ;a")},
        {"a long first line", snippet(QStringLiteral(";l"), QString(300, u'x') + QStringLiteral("\nmore")),
         QString(120, u'x'), QStringLiteral("Snippet ;l")},
        {"only line breaks", snippet(QStringLiteral(";n"), QStringLiteral("\n\n")), QStringLiteral("\n\n"),
         QStringLiteral("Snippet ;n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Action> row = SnippetPaletteSource::row(c.snippet, true, {});
        ASSERT_EQ(row.has_value(), c.title.has_value());
        if (!row)
            continue;
        EXPECT_EQ(row->title(), *c.title);
        EXPECT_EQ(row->subtitle(), c.subtitle);
        EXPECT_EQ(row->id(), QStringLiteral("snippet.") + c.snippet.id.toString(QUuid::WithoutBraces).toUpper());
        EXPECT_EQ(row->group(), QStringLiteral("Snippets"));
        EXPECT_EQ(row->symbol(), QStringLiteral("text.append"));
        EXPECT_TRUE(row->isSearchOnly());
        EXPECT_TRUE(row->needsFrontmostApp());
        EXPECT_FALSE(row->requirement());
        ASSERT_TRUE(row->alternate());
        EXPECT_EQ(row->alternate()->title, QStringLiteral("Copy"));
    }
}

TEST(SnippetPaletteSource, SearchesTheTriggerAndOnlyTheFirst2000CharactersOfTheExpansion)
{
    const QString expansion = QString(1990, u'.') + QStringLiteral(" walrus ") + QString(2000, u'.')
        + QStringLiteral(" narwhal ") + QString(1000, u'.');
    const std::optional<Action> row = SnippetPaletteSource::row(snippet(QStringLiteral(";zoo"), expansion), true, {});
    ASSERT_TRUE(row);
    EXPECT_TRUE(rowMatches(*row, QStringLiteral(";zoo")));
    EXPECT_TRUE(rowMatches(*row, QStringLiteral("walrus")));
    EXPECT_FALSE(rowMatches(*row, QStringLiteral("narwhal")));
    EXPECT_EQ(row->haystack().last().characters, 2000);
}

TEST(SnippetPaletteSource, ReturnTypesTheExpansionAndTheAlternateCopiesItAsStored)
{
    SnippetRowsRig rig({snippet(QStringLiteral(";d"), QStringLiteral("Today is {date}"))});
    const QList<Action> rows = rig.rows();
    ASSERT_EQ(rows.size(), 1);
    rows.first().run()();
    EXPECT_EQ(rig.expansion->inserted, QStringList{QStringLiteral("Today is {date}")});
    rig.pasteboard.writeImage("png");
    rows.first().alternate()->run();
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("Today is {date}"));
    EXPECT_TRUE(rig.pasteboard.data(QStringLiteral("image/png")).isEmpty());
}

TEST(SnippetPaletteSource, KeepsItsRowsUntilTheSnippetsOrThePermissionChange)
{
    SnippetRowsRig rig({snippet(QStringLiteral(";a"), QStringLiteral("Alpha")),
                        snippet(QStringLiteral(";b"), QStringLiteral("Beta"), false)});
    const auto titles = [&rig] {
        QStringList titles;
        for (const Action& row : rig.rows())
            titles.append(row.title() + (row.requirement() ? u'!' + *row.requirement() : QString()));
        return titles;
    };
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Alpha")});
    EXPECT_EQ(rig.rows(), rig.rows());

    Snippet beta = rig.service->snippets().at(1);
    beta.isEnabled = true;
    rig.service->update(beta);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));

    rig.trusted = false;
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Alpha!Needs an X11 session"),
                                     QStringLiteral("Beta!Needs an X11 session")}));

    // Kept rows are what a fresh build gives.
    SnippetPaletteSource fresh(*rig.service, rig.pasteboard);
    EXPECT_EQ(rig.rows(), fresh.rows({}));
}
