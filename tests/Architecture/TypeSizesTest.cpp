#include "Architecture/TypeSizes.h"
#include "Support/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using Architecture::TypeSizes;

namespace {

// The one place that turns a size into a font.
const QString textStyle = QStringLiteral("src/UI/Kit/TextStyle.cpp");

} // namespace

TEST(TypeSizes, FindsPointSizesOutsideComments)
{
    const QString source = QStringLiteral(R"source(// font.setPointSizeF(11) in a comment
QFont font = label->font();
font.setPointSizeF(11);
font.setPointSize(points);
QFont copy(font);
font.setPixelSize(11);
label->setStyleSheet(QStringLiteral("color: orange; font-size: 11pt;"));
label->setStyleSheet(QStringLiteral("font-size: 13px; padding: 4pt;"));
)source");
    const QList<TypeSizes::Place> found = TypeSizes::pointSizesIn(source);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0], (TypeSizes::Place{3, "setPointSizeF"}));
    EXPECT_EQ(found[1], (TypeSizes::Place{4, "setPointSize"}));
    EXPECT_EQ(found[2].line, 7);
}

// Every type size under src is in logical pixels, through UI::TextStyle
// where it is not a plain setPixelSize: a size in points is a third larger at
// 96 dots per inch than the same number everywhere else.
TEST(TypeSizes, NoSourceSizesTypeInPoints)
{
    const QDir root(sourceRoot());
    ASSERT_TRUE(root.exists(textStyle)) << sourceRoot().toStdString();
    QStringList found;
    QDirIterator files(root.filePath(QStringLiteral("src")), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = root.relativeFilePath(files.next());
        if (path == textStyle)
            continue;
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const TypeSizes::Place& place : TypeSizes::pointSizesIn(QString::fromUtf8(file.readAll())))
            found.append(path + u':' + QString::number(place.line) + QStringLiteral(": ") + place.what);
    }
    found.sort();
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}
