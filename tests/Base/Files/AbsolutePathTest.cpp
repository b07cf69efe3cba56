#include "Base/Files/AbsolutePath.h"

#include <gtest/gtest.h>

using Base::AbsolutePath;

// A path is taken up to the kernel's length exactly, counted in the bytes
// the file system spells it with, and not one byte past.
TEST(AbsolutePath, IsTakenUpToTheLengthLimitInBytesAndNotPast)
{
    const auto path = [](qsizetype bytes, const QString& last = {}) {
        return QLatin1Char('/') + QString(bytes - 1 - last.toUtf8().size(), u'a') + last;
    };
    const QString twoBytes = QStringLiteral("\u00e9");
    const struct {
        QString path;
        qsizetype limit;
        bool plain;
    } cases[] = {
        {path(AbsolutePath::mostBytes), AbsolutePath::mostBytes, true},
        {path(AbsolutePath::mostBytes + 1), AbsolutePath::mostBytes, false},
        // Fewer characters than the limit, as many bytes as it.
        {path(AbsolutePath::mostBytes, twoBytes), AbsolutePath::mostBytes, true},
        {path(AbsolutePath::mostBytes + 1, twoBytes), AbsolutePath::mostBytes, false},
        {QStringLiteral("/a/b"), 4, true},
        {QStringLiteral("/a/bc"), 4, false},
        // Well under the limit, and still refused for being relative.
        {QStringLiteral("a/b"), AbsolutePath::mostBytes, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbsolutePath::isPlain(c.path, c.limit), c.plain) << c.path.size() << " characters, limit " << c.limit;
}
