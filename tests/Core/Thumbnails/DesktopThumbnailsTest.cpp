#include "Core/Thumbnails/DesktopThumbnails.h"
#include "Platform/Desktop/Fake/FakeThumbnailer.h"
#include "Support/FileTree.h"
#include "Support/GuiThreadWatchdog.h"
#include "Support/UnwrittenFifo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

using Core::DesktopThumbnails;

namespace {

const QDateTime desktopThumbnailsDate = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());

void writeCachedThumbnail(const QString& folder, const QString& path, qint64 mtime)
{
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    QDir().mkpath(folder + "/normal");
    QImage image(128, 96, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    image.setText("Thumb::URI", QString::fromUtf8(uri));
    image.setText("Thumb::MTime", QString::number(mtime));
    ASSERT_TRUE(image.save(folder + "/normal/" + QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png", "png"));
}

} // namespace

TEST(DesktopThumbnails, TakesTheDesktopsCachedPreviewOnlyForTheSameFileVersion)
{
    FileTree files;
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(files.filePath("photo.png")));
    const QString cache = files.filePath("thumbnails");
    writeCachedThumbnail(cache, files.filePath("photo.png"), desktopThumbnailsDate.toSecsSinceEpoch());

    const auto cached = DesktopThumbnails::cached(cache, files.filePath("photo.png"), desktopThumbnailsDate, {88, 64});
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_FALSE(DesktopThumbnails::cached(cache, files.filePath("photo.png"), desktopThumbnailsDate.addSecs(5), {88, 64}));

    const auto made = DesktopThumbnails::fromImage(files.filePath("photo.png"), {88, 64});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->size(), QSize(88, 44));
    files.write("notes.txt", "not a picture");
    EXPECT_FALSE(DesktopThumbnails::fromImage(files.filePath("notes.txt"), {88, 64}));
}

TEST(DesktopThumbnails, DocumentsAreAskedOfTheThumbnailServicePicturesAreNot)
{
    FileTree files;
    files.write("report.pdf", "%PDF-1.4\n");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(files.filePath("photo.png")));
    Platform::Fake::FakeThumbnailer thumbnailer;
    EXPECT_FALSE(DesktopThumbnails::thumbnail(files.filePath("report.pdf"), desktopThumbnailsDate, {64, 64}, &thumbnailer));
    EXPECT_TRUE(DesktopThumbnails::thumbnail(files.filePath("photo.png"), desktopThumbnailsDate, {64, 64}, &thumbnailer));
    EXPECT_EQ(thumbnailer.asked(), QStringList{files.filePath("report.pdf")});
}

// A recent file's name may now be a FIFO nobody writes to: it is neither
// opened nor handed to the thumbnail service, either of which would wait.
TEST(DesktopThumbnails, AFifoUnderARecentFilesNameIsNeverWaitedOn)
{
    FileTree files;
    const UnwrittenFifo document(files.filePath("held.pdf"));
    const UnwrittenFifo picture(files.filePath("held.png"));
    ASSERT_TRUE(document.isMade() && picture.isMade());
    Platform::Fake::FakeThumbnailer thumbnailer;
    for (const QString& fifo : {document.path(), picture.path()}) {
        std::optional<QImage> image;
        const LongestEventLoopPause::Gap gap = GuiThreadWatchdog::pauseDuring(
            [&] { image = DesktopThumbnails::thumbnail(fifo, desktopThumbnailsDate, {64, 64}, &thumbnailer); });
        EXPECT_LT(gap.blockedNs() / 1'000'000, GuiThreadWatchdog::boundMs) << fifo.toStdString();
        EXPECT_FALSE(image) << fifo.toStdString();
    }
    EXPECT_TRUE(thumbnailer.asked().isEmpty());
}
