#include "Base/Text/CanonicalText.h"

#include <gtest/gtest.h>

// Equality as a reader sees it, including the texts the early answer for
// plain ASCII differences must leave to normalisation.
TEST(CanonicalText, EqualAsReadNotAsStored)
{
    struct Case {
        QString first;
        QString second;
        bool equal;
    } cases[] = {
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"ab", "a", false},
        {QStringLiteral("caf\u00e9"), QStringLiteral("cafe\u0301"), true},
        {QStringLiteral("e"), QStringLiteral("e\u0301"), false},
        {QStringLiteral("cafe\u0301 x"), QStringLiteral("caf\u00e9 x"), true},
        {QStringLiteral("caf\u00e9 x"), QStringLiteral("caf\u00e9 y"), false},
        // Combining marks in another order are the same text.
        {QStringLiteral("a\u0316\u0301"), QStringLiteral("a\u0301\u0316"), true},
        {QStringLiteral("Zo\u00eb"), QStringLiteral("zo\u00eb"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base::CanonicalText::equal(c.first, c.second), c.equal) << c.first.toStdString();
        EXPECT_EQ(Base::CanonicalText::equal(c.second, c.first), c.equal) << c.second.toStdString();
    }
}
