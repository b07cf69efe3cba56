#include "Features/Hub/HubSuggestedShortcuts.h"

#include <gtest/gtest.h>

using Features::Hub::HubSuggestedShortcuts;
using Suggestion = HubSuggestedShortcuts::Suggestion;

TEST(HubSuggestedShortcuts, PrefersFreeInitialsThenAnyAsciiLetter)
{
    const auto taken = HubSuggestedShortcuts::measuredTaken();
    EXPECT_TRUE(HubSuggestedShortcuts::letters({}, taken).isEmpty());
    EXPECT_EQ(HubSuggestedShortcuts::letters({{"clip", "Clipboard History"}}, taken),
              (QList<Suggestion>{{"clip", 'L'}}));
    EXPECT_EQ(HubSuggestedShortcuts::letters({{"net", "Network"}, {"notes", "Notes"}}, taken),
              (QList<Suggestion>{{"net", 'N'}, {"notes", 'O'}}));
    EXPECT_EQ(HubSuggestedShortcuts::letters({{"e", "Éclair"}}, taken), (QList<Suggestion>{{"e", 'L'}}));
    EXPECT_EQ(HubSuggestedShortcuts::letters({{"d", "12 – 3!"}, {"r", "Раздел"}, {"t", "Timer"}}, taken),
              (QList<Suggestion>{{"t", 'T'}}));
}

TEST(HubSuggestedShortcuts, ConsidersOnlyTheFirstFifteen)
{
    QList<HubSuggestedShortcuts::Entry> entries;
    for (char c = 'A'; c <= 'P'; ++c)
        entries.append({QString(QChar(c)), QStringLiteral("%1 Place").arg(QChar(c))});
    const QList<Suggestion> suggestions = HubSuggestedShortcuts::letters(entries, {});
    ASSERT_EQ(suggestions.size(), 15);
    EXPECT_EQ(suggestions.last(), (Suggestion{"O", 'O'}));
    EXPECT_EQ(HubSuggestedShortcuts::keyCode('L'), 37u);
    EXPECT_EQ(HubSuggestedShortcuts::keyCode('1'), std::nullopt);
}
