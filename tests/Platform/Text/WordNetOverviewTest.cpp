#include "Platform/Text/WordNetOverview.h"

#include "Support/BuildPaths.h"

#include <QFile>

#include <gtest/gtest.h>

using Platform::Linux::WordNetOverview;

TEST(WordNetOverview, KeepsThePartsOfSpeechAndTheGlossOfEachSense)
{
    const QString output = QStringLiteral(
        "\nOverview of noun serendipity\n\n"
        "The noun serendipity has 1 sense (no senses from tagged texts)\n"
        "                                   \n"
        "1. serendipity -- (good luck in making unexpected and fortunate discoveries)\n");
    EXPECT_EQ(WordNetOverview::definition(output),
              QStringLiteral("noun\n1. good luck in making unexpected and fortunate discoveries"));

    QFile recorded(fixturePath(QStringLiteral("wordnet/run.txt")));
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const auto run = WordNetOverview::definition(QString::fromUtf8(recorded.readAll()));
    ASSERT_TRUE(run);
    const QStringList lines = run->split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 16 + 41 + 2);
    EXPECT_EQ(lines[0], QStringLiteral("noun"));
    EXPECT_EQ(lines[1], QStringLiteral("1. a score in baseball made by a runner touching all four bases safely; \"the Yankees "
                                       "scored 3 runs in the bottom of the 9th\"; \"their first tally came in the 3rd inning\""));
    EXPECT_EQ(lines[5], QStringLiteral("5. (American football) a play in which a player attempts to carry the ball through or "
                                       "past the opposing team; \"the defensive line braced to stop the run\"; \"the coach put "
                                       "great emphasis on running\""));
    EXPECT_EQ(lines[17], QStringLiteral("verb"));
}

TEST(WordNetOverview, GivesNothingWithoutASense)
{
    for (const char* output : {"", "\n\n", "No information available for noun xyzzy\n",
                               "1. a sense before any part of speech -- (gloss)\n", "Overview of noun x\n\nnot a sense\n"})
        EXPECT_FALSE(WordNetOverview::definition(QString::fromUtf8(output))) << output;
}
