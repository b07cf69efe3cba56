#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Rows/Typed/GeneratorPaletteSource.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Random/Fake/FakeRandomSource.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::ActionCatalogue;
using Features::Palette::Generator;
using Features::Palette::GeneratorPaletteSource;
using Shell::PaletteSource;
using Features::Palette::RowClipboard;

namespace {

// Answers "2+2" as a calculator would, so the generator step is never reached.
class SumSource : public PaletteSource {
public:
    std::optional<Rows> answer(const QString& query) override
    {
        if (query != QLatin1String("2+2"))
            return std::nullopt;
        return Rows{Action({.id = QStringLiteral("command.calculate"), .title = QStringLiteral("= 4"), .symbol = {}, .group = {}})};
    }
};

class GeneratorPaletteSourceTest : public ::testing::Test {
protected:
    GeneratorPaletteSourceTest()
    {
        catalogue.add(source.requestStep());
        catalogue.add(sum);
        catalogue.add(source);
    }

    QStringList titles(const QString& query) const
    {
        QStringList made;
        for (const Action& row : catalogue.commands(query))
            made.append(row.title());
        return made;
    }
    QString firstTitle(const QString& query) const
    {
        const QStringList all = titles(query);
        EXPECT_FALSE(all.isEmpty()) << query.toStdString();
        return all.value(0);
    }

    Platform::Fake::FakeRandomSource random;
    Platform::Fake::FakePasteboard pasteboard;
    int resyncs = 0;
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());
    GeneratorPaletteSource source{{
        .random = random,
        .clipboard = RowClipboard(pasteboard, [this] { ++resyncs; }),
        .now = [this] { return now; },
        .timeZone = [] { return QTimeZone::utc(); },
    }};
    SumSource sum;
    ActionCatalogue catalogue;
};

} // namespace

TEST_F(GeneratorPaletteSourceTest, KeepsARandomAnswerWhileTheSameRequestIsTyped)
{
    const QStringList first = titles(QStringLiteral("password 16"));
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(titles(QStringLiteral("password 16")), first);
    EXPECT_EQ(titles(QStringLiteral("password  16")), first) << "typed differently, asking the same";
    const QStringList longer = titles(QStringLiteral("password 20"));
    EXPECT_EQ(longer[0].size(), 20);
    EXPECT_NE(titles(QStringLiteral("password 16")), first) << "another request came between";

    const QString uuids = firstTitle(QStringLiteral("uuid 2"));
    EXPECT_FALSE(uuids.isEmpty());
    EXPECT_EQ(firstTitle(QStringLiteral("uuid 2")), uuids);
}

TEST_F(GeneratorPaletteSourceTest, MakesANewAnswerAfterACopyOrAnotherQuery)
{
    const QString password = firstTitle(QStringLiteral("password 16"));
    catalogue.commands(QStringLiteral("password 16")).first().run()();
    EXPECT_EQ(pasteboard.text(), password);
    const QString afterCopy = firstTitle(QStringLiteral("password 16"));
    EXPECT_NE(afterCopy, password);

    // Answered by an earlier step, yet the request it no longer is was read first.
    EXPECT_EQ(titles(QStringLiteral("2+2")), QStringList{QStringLiteral("= 4")});
    EXPECT_NE(firstTitle(QStringLiteral("password 16")), afterCopy);
}

TEST_F(GeneratorPaletteSourceTest, AnswersTimeAndStatusAnewOnEveryBuild)
{
    const QString earlier = firstTitle(QStringLiteral("now millis"));
    now = now.addSecs(1);
    EXPECT_NE(firstTitle(QStringLiteral("now millis")), earlier);
    const QList<Action> status = catalogue.commands(QStringLiteral("http 404"));
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status[0].id(), QStringLiteral("generate.http"));
}

TEST_F(GeneratorPaletteSourceTest, CopiesSecretsConcealedAndOutOfTheHistory)
{
    const QList<Action> rows = catalogue.commands(QStringLiteral("password 16"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id(), QStringLiteral("generate.password"));
    EXPECT_EQ(rows[1].id(), QStringLiteral("generate.password.plain"));
    EXPECT_EQ(rows[0].scoreOffset(), 100000);
    EXPECT_EQ(rows[1].scoreOffset(), 99999);
    EXPECT_EQ(rows[0].group(), QStringLiteral("Developer"));
    EXPECT_EQ(rows[0].symbol(), QStringLiteral("key"));
    EXPECT_FALSE(rows[0].remembers());
    EXPECT_EQ(rows[0].largeText(), rows[0].title());

    rows[0].alternate()->run();
    EXPECT_EQ(rows[0].alternate()->symbol, QStringLiteral("arrow.right.circle"));
    EXPECT_EQ(pasteboard.text(), rows[1].title());
    EXPECT_TRUE(pasteboard.types().contains(QStringLiteral("org.nspasteboard.ConcealedType")));
    EXPECT_EQ(pasteboard.data(QStringLiteral("org.nspasteboard.ConcealedType")), QByteArray());
    EXPECT_EQ(pasteboard.data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    EXPECT_EQ(resyncs, 1);

    const QList<Action> uuid = catalogue.commands(QStringLiteral("uuid7"));
    ASSERT_EQ(uuid.size(), 1);
    uuid[0].run()();
    EXPECT_EQ(pasteboard.types(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(resyncs, 1) << "a UUID is no secret";
}

TEST_F(GeneratorPaletteSourceTest, ListsRefusedAndEmptyRequestsWithTheirReason)
{
    struct Case {
        const char* query;
        const char* id;
        const char* requirement;
    };
    pasteboard.writeImage("\x89PNG"); // what is offered shows no text at once
    for (const Case c : {Case{"password 7", "generate.refused", "Out of range"},
             Case{"sha512", "generate.hash", "Nothing is copied"}}) {
        const QList<Action> rows = catalogue.commands(QLatin1String(c.query));
        ASSERT_EQ(rows.size(), 1) << c.query;
        EXPECT_EQ(rows[0].id(), QLatin1String(c.id));
        EXPECT_EQ(rows[0].requirement(), QLatin1String(c.requirement));
        EXPECT_FALSE(rows[0].run());
        EXPECT_FALSE(rows[0].largeText());
        EXPECT_FALSE(rows[0].subtitle()) << "an empty subtitle is none";
    }

    pasteboard.setText(QStringLiteral("hello"));
    const QList<Action> digest = catalogue.commands(QStringLiteral("crc32"));
    EXPECT_EQ(digest[0].title(), QStringLiteral("3610a686"));
    EXPECT_FALSE(digest[0].requirement());
}

TEST_F(GeneratorPaletteSourceTest, PassesOnTextThatIsNoRequest)
{
    EXPECT_FALSE(source.answer(QStringLiteral("hello there")));
    EXPECT_FALSE(source.requestStep().answer(QStringLiteral("password 16"))) << "the first step never answers";
}
