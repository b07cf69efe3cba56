#include "Features/Storage/Cleanup/PathNesting.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using Features::Storage::PathNesting;

namespace {

// Paths from a few short names, so that many lie inside others, with names of
// every length from one to nine characters and some paths that need cleaning.
QStringList nestingPaths(int count)
{
    const QStringList names{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("abcd"),
        QStringLiteral("abcde"), QStringLiteral("b.c"), QStringLiteral("..z"), QStringLiteral("abcdefgh"),
        QStringLiteral("abcdefghi")};
    const QStringList oddParts{QStringLiteral("/"), QStringLiteral("/./"), QStringLiteral("/a/../")};
    std::mt19937 random(7);
    QStringList paths;
    for (int index = 0; index < count; ++index) {
        QString path;
        const int depth = 1 + int(random() % 5);
        for (int level = 0; level < depth; ++level)
            path += (random() % 12 == 0 ? oddParts[qsizetype(random() % oddParts.size())] : QStringLiteral("/"))
                + names[qsizetype(random() % names.size())];
        if (random() % 15 == 0)
            path += u'/';
        paths.append(path);
    }
    paths.append(QStringLiteral("/"));
    return paths;
}

bool liesInsideAnotherByHand(const QStringList& cleaned, qsizetype number)
{
    for (const QString& folder : cleaned) {
        if (folder != QStringLiteral("/") && cleaned[number].startsWith(folder + u'/'))
            return true;
    }
    return false;
}

} // namespace

TEST(PathNesting, AgreesWithComparingEveryCleanedPathWithEveryOther)
{
    const QStringList paths = nestingPaths(600);
    QStringList cleaned;
    for (const QString& path : paths)
        cleaned.append(QDir::cleanPath(path));
    // Grows from nothing, as the slots are laid out anew along the way.
    PathNesting nesting;
    for (const QString& path : paths)
        nesting.add(path);
    ASSERT_EQ(nesting.size(), paths.size());
    int inside = 0;
    for (qsizetype number = 0; number < paths.size(); ++number) {
        const bool expected = liesInsideAnotherByHand(cleaned, number);
        EXPECT_EQ(nesting.liesInsideAnother(number), expected) << paths[number].toStdString();
        inside += expected;
    }
    // Both answers are well represented.
    EXPECT_GT(inside, 100);
    EXPECT_LT(inside, 550);
}
