#include "Shell/Palette/TypedAnswer.h"

#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Rows/Typed/TypedAnswerChain.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::ActionCatalogue;
using Shell::PaletteSource;
using Shell::TypedAnswer;
using Features::Palette::TypedAnswerChain;

namespace {

// Stands in for the word step, which comes before the calculator.
class DefineStep : public PaletteSource {
public:
    std::optional<Rows> answer(const QString& query) override
    {
        if (!query.startsWith(QLatin1String("define ")))
            return std::nullopt;
        return Rows{Action({.id = QStringLiteral("word.define"), .title = query.mid(7), .symbol = {}, .group = {}})};
    }
};

} // namespace

TEST(TypedAnswer, TheFirstStepThatAcceptsTheTextAnswersAlone)
{
    DefineStep words;
    TypedAnswerChain chain;
    ActionCatalogue catalogue;
    catalogue.add(words);
    chain.addTo(catalogue);
    const struct {
        const char* query;
        const char* firstID; // empty: no rows
        qsizetype count;
    } cases[] = {
        {"define 2+2", "word.define", 1},
        {"2+2", "command.calculate", 1},
        {"1/0", "command.calculate", 1},
        {"5 km to mi", "command.convert", 1},
        {":joy", "emoji.face with tears of joy", -1},
        {"emoji zzqqxx", "", 0},
        {"example.com", "command.openURL", 1},
        {"g 2+2 cats", "web.google", 1},
        {"volume 50", "", 0},
        {"hello there", "", 0},
    };
    for (const auto& c : cases) {
        const QList<Action> rows = catalogue.commands(QString::fromUtf8(c.query));
        if (c.count >= 0) {
            EXPECT_EQ(rows.size(), c.count) << c.query;
        }
        if (*c.firstID == '\0')
            continue;
        ASSERT_FALSE(rows.isEmpty()) << c.query;
        EXPECT_EQ(rows.first().id(), QString::fromUtf8(c.firstID)) << c.query;
        for (const Action& row : rows) {
            if (row.id().startsWith(QLatin1String("word.")))
                continue;
            EXPECT_FALSE(row.remembers()) << row.id().toStdString();
            EXPECT_TRUE(row.keywords().isEmpty()) << row.id().toStdString();
            EXPECT_EQ(row.scoreOffset(), TypedAnswer::top - rows.indexOf(row)) << row.id().toStdString();
        }
    }
    EXPECT_EQ(catalogue.commands(QStringLiteral("1/0")).first().requirement(), QStringLiteral("No answer"));
}
