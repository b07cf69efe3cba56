#include "Shell/Files/PastedImage.h"
#include "Support/FileTree.h"
#include "Support/ImageBytes.h"
#include "Support/QtPrinters.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimeZone>

#include <gtest/gtest.h>

using Shell::PastedImage;

namespace {

const QTimeZone utc = QTimeZone::utc();
const QDateTime pasteTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());

QByteArray encoded(const char* format)
{
    QImage image(QSize(3, 2), QImage::Format_RGB32);
    image.fill(Qt::red);
    return encodedImage(image, format);
}

QString writtenName(const PastedImage::Outcome& outcome)
{
    const QString* path = std::get_if<QString>(&outcome);
    return path ? QFileInfo(*path).fileName() : QStringLiteral("<failed>");
}

} // namespace

TEST(PastedImage, NamesTheFileAfterTheMomentInTheGivenZone)
{
    EXPECT_EQ(PastedImage::name(pasteTime, 1, utc), "Pasted image 2024-03-05 at 14.07.09.png");
    EXPECT_EQ(PastedImage::name(pasteTime, 2, utc), "Pasted image 2024-03-05 at 14.07.09 2.png");
    EXPECT_EQ(PastedImage::name(pasteTime, 999, utc), "Pasted image 2024-03-05 at 14.07.09 999.png");
    EXPECT_EQ(PastedImage::name(pasteTime, 1, QTimeZone(3600 * 9)), "Pasted image 2024-03-05 at 23.07.09.png");
}

TEST(PastedImage, TwoPastesInOneSecondGetTheNextNumberAndNothingIsReplaced)
{
    FileTree tree;
    EXPECT_EQ(writtenName(PastedImage::write("first", tree.path(), pasteTime, utc)), "Pasted image 2024-03-05 at 14.07.09.png");
    EXPECT_EQ(writtenName(PastedImage::write("second", tree.path(), pasteTime, utc)), "Pasted image 2024-03-05 at 14.07.09 2.png");
    // A link of that name counts as taken even when it leads nowhere.
    tree.link("Pasted image 2024-03-05 at 14.07.09 3.png", "/nowhere");
    EXPECT_EQ(writtenName(PastedImage::write("third", tree.path(), pasteTime, utc)), "Pasted image 2024-03-05 at 14.07.09 4.png");

    QFile first(tree.filePath("Pasted image 2024-03-05 at 14.07.09.png"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "first");
}

TEST(PastedImage, FailsWithoutLeavingAFileWhenTheFolderCannotTakeIt)
{
    FileTree tree;
    const auto missing = PastedImage::write("png", tree.filePath("missing"), pasteTime, utc);
    ASSERT_TRUE(std::holds_alternative<PastedImage::Failure>(missing));
    EXPECT_EQ(std::get<PastedImage::Failure>(missing), PastedImage::Failure::couldNotWrite);

    // Every one of the 999 names taken.
    for (int attempt = 1; attempt <= 999; ++attempt)
        tree.write(PastedImage::name(pasteTime, attempt, utc), "x");
    const auto full = PastedImage::write("png", tree.path(), pasteTime, utc);
    ASSERT_TRUE(std::holds_alternative<PastedImage::Failure>(full));
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files).size(), 999);
}

// A file manager's address decoded to a folder: what open(2) would read
// otherwise than it is written names no folder, and nothing is made.
TEST(PastedImage, AFolderWithAControlCharacterOrTooLongForTheNameIsNone)
{
    FileTree tree;
    // A path the kernel takes, but not with the file's name after it.
    QString tooLong = tree.path();
    while (tooLong.size() < 4060)
        tooLong += QStringLiteral("/folder");
    const QString hugeAddress = tree.path() + u'/' + QString(4 * 1024 * 1024, u'x');
    for (const QString& folder : {tree.path() + QStringLiteral("/a") + QChar(0) + QStringLiteral("b"),
                                  tree.path() + QStringLiteral("/a\nb"), tree.path() + QStringLiteral("/a\x7f"),
                                  QStringLiteral("relative"), tree.path() + QStringLiteral("/../") + QFileInfo(tree.path()).fileName(),
                                  tooLong, hugeAddress}) {
        const auto outcome = PastedImage::write("png", folder, pasteTime, utc);
        ASSERT_TRUE(std::holds_alternative<PastedImage::Failure>(outcome)) << folder.left(80).toStdString();
        EXPECT_EQ(std::get<PastedImage::Failure>(outcome), PastedImage::Failure::noFolder) << folder.left(80).toStdString();
    }
    EXPECT_TRUE(QDir(tree.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

TEST(PastedImage, TakesPngAsItIsAndConvertsTiff)
{
    const QByteArray png = encoded("png");
    EXPECT_EQ(PastedImage::pngFrom(png, encoded("tiff")), png);

    const std::optional<QByteArray> converted = PastedImage::pngFrom({}, encoded("tiff"));
    ASSERT_TRUE(converted);
    EXPECT_TRUE(converted->startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(*converted).size(), QSize(3, 2));

    // PNG bytes that do not decode fall back to the TIFF.
    EXPECT_TRUE(PastedImage::pngFrom("not a png", encoded("tiff")));
    EXPECT_FALSE(PastedImage::pngFrom("not a png", "nor a tiff"));
    EXPECT_FALSE(PastedImage::pngFrom({}, {}));
    // Dimensions past the decoding limit are refused before any pixel is read.
    EXPECT_TRUE(PastedImage::pngFrom(pngClaiming(1, 1), {}));
    EXPECT_FALSE(PastedImage::pngFrom(pngClaiming(20000, 20000), {}));
}
