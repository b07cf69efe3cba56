#include "Shell/Palette/LeadingCharacters.h"

#include <gtest/gtest.h>

using Shell::LeadingCharacters;

TEST(LeadingCharacters, CutsAfterUserPerceivedCharacters)
{
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one character, eight units
    const QString accented = QStringLiteral("e\u0301");                                    // one character, two units
    struct Case {
        const char* what;
        QString text;
        qsizetype characters;
        QString expected;
    };
    const Case cases[] = {
        {"shorter", QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {"exactly", QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
        {"ascii", QString(300, u'x'), 120, QString(120, u'x')},
        {"clusters are not split", family.repeated(3) + accented, 2, family.repeated(2)},
        {"a cluster counts once", accented.repeated(4), 4, accented.repeated(4)},
        {"long text, clusters", accented.repeated(5000), 2000, accented.repeated(2000)},
        {"none", QStringLiteral("abc"), 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingCharacters::of(c.text, c.characters), c.expected) << c.what;
}
