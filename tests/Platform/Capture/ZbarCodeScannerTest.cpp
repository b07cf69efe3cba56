#include "Platform/Capture/ZbarCodeScanner.h"

#include "Support/FileTree.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using Platform::Linux::ZbarCodeScanner;

// Boxes are fractions of the picture, counted from its bottom left.
TEST(ZbarCodeScanner, BoxesACodeWhereItIsAndFindsNothingInABlankPicture)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qrencode")).isEmpty())
        GTEST_SKIP() << "qrencode is not installed (scripts/setup installs it)";
    FileTree files;
    ASSERT_EQ(QProcess::execute("qrencode", {"-o", files.filePath("code.png"), "-s", "4", "-m", "0", "https://example.org"}), 0);
    const QImage code(files.filePath("code.png"));
    ASSERT_FALSE(code.isNull());
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ZbarCodeScanner scanner;
    const auto blank = scanner.scan(picture);
    ASSERT_TRUE(blank) << blank.error().toStdString();
    EXPECT_TRUE(blank->isEmpty());

    QPainter(&picture).drawImage(QPoint(200, 100), code);
    const auto found = scanner.scan(picture);
    ASSERT_TRUE(found) << found.error().toStdString();
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->first().payload, QStringLiteral("https://example.org"));
    const QRectF box = found->first().box;
    const QRectF expected(200.0 / 400, 1.0 - (100.0 + code.height()) / 300, code.width() / 400.0, code.height() / 300.0);
    EXPECT_NEAR(box.left(), expected.left(), 0.02);
    EXPECT_NEAR(box.top(), expected.top(), 0.02);
    EXPECT_NEAR(box.width(), expected.width(), 0.02);
    EXPECT_NEAR(box.height(), expected.height(), 0.02);
}
