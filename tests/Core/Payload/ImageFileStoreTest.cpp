#include "Base/Log/Log.h"
#include "Core/Payload/ImageFileStore.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/ImageBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

namespace {

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 40, y * 60, 90, 255));
    }
    return image;
}

// A GIF of a `screen`-sized screen whose one frame, after a comment
// extension, declares `width`×`height` pixels.
QByteArray gifWithFrame(quint16 width, quint16 height, quint16 screen = 1)
{
    QByteArray gif("GIF89a");
    const auto append16 = [&gif](quint16 value) { gif.append(char(value & 0xff)).append(char(value >> 8)); };
    append16(screen);
    append16(screen);
    gif.append(3, '\0');                                   // no colour table, background, aspect
    gif.append("\x21\xfe\x02hi\x00", 6);                  // a comment, to be skipped
    gif.append('\x2c');
    append16(0);
    append16(0);
    append16(width);
    append16(height);
    gif.append('\0');                                      // no local colour table
    gif.append("\x02\x02\x44\x01\x00\x3b", 6);              // code size, one sub-block, end, trailer
    return gif;
}

void age(const QString& path, int seconds)
{
    const qint64 then = QDateTime::currentSecsSinceEpoch() - seconds;
    const timeval times[2] = {{then, 0}, {then, 0}};
    ::lutimes(QFile::encodeName(path).constData(), times);
}

class ImageFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override { sink().clear(); }
    static Platform::Fake::FakeLogSink& sink() { return Platform::Fake::FakeBackends::installed().fakeLogSink(); }
    Core::ImageFileStore store(qint64 limit = 10'000'000) const { return Core::ImageFileStore(folder.path(), limit, Base::Log::clipboard()); }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ImageFileStoreTest, StoresOnePrivatePngPerPictureNamedByItsDigest)
{
    const auto first = store().save(encodedImage(picture(5, 3), "tiff"));
    ASSERT_TRUE(first);
    const QString path = folder.filePath(first->fileName);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    EXPECT_EQ(first->fileName, first->digest + QStringLiteral(".png"));
    EXPECT_EQ(first->digest, QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(first->digest.size(), 64);
    EXPECT_EQ(first->byteCount, png.size());
    EXPECT_EQ(first->pixelWidth, 5);
    EXPECT_EQ(first->pixelHeight, 3);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // The same picture again, this time as PNG: same record, nothing rewritten.
    age(path, 3600);
    const qint64 before = QFileInfo(path).lastModified().toSecsSinceEpoch();
    EXPECT_EQ(store().save(encodedImage(picture(5, 3), "png")), first);
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), before);
    EXPECT_EQ(files(), QStringList{first->fileName});
}

TEST_F(ImageFileStoreTest, TheLimitAppliesToTheReencodedPng)
{
    const QByteArray bytes = encodedImage(picture(8, 8), "bmp");
    const auto stored = store().save(bytes);
    ASSERT_TRUE(stored);
    QFile::remove(folder.filePath(stored->fileName));

    EXPECT_FALSE(store(stored->byteCount - 1).save(bytes));
    EXPECT_EQ(sink().messages(), QStringList{QStringLiteral("An image is %1 bytes; over the limit, not keeping it").arg(stored->byteCount)});
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(store(stored->byteCount).save(bytes), stored);
}

TEST_F(ImageFileStoreTest, RefusesWhatIsNotABitmapBeforeDecodingIt)
{
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
    const QByteArray refused[] = {QByteArray("not an image"), QByteArray(), svg, pngClaiming(60000, 60000),
                                  encodedImage(picture(4, 4), "png").left(40)};
    for (const QByteArray& bytes : refused)
        EXPECT_FALSE(store().save(bytes));
    EXPECT_EQ(sink().messages(), QStringList(std::size(refused), QStringLiteral("An image could not be read; not keeping it")));
    EXPECT_TRUE(files().isEmpty());
}

// The decoder sizes its work by each frame, not by the screen the header
// gives: a frame reaching past a small screen is refused before decoding,
// even when it alone would be under the limit (1535×17990 decoded for 2 s).
TEST_F(ImageFileStoreTest, RefusesAGifWhoseFrameReachesPastItsScreenBeforeDecodingIt)
{
    EXPECT_TRUE(store().save(gifWithFrame(1, 1)));
    EXPECT_TRUE(store().save(gifWithFrame(32, 16, 64)));
    EXPECT_FALSE(store().save(gifWithFrame(1535, 17990, 16)));
    EXPECT_FALSE(store().save(gifWithFrame(8000, 8000)));
    EXPECT_FALSE(store().save(gifWithFrame(65535, 65535)));
}

TEST_F(ImageFileStoreTest, UsesTheOwnersNamingButOnlyPlainNames)
{
    const QByteArray bytes = encodedImage(picture(2, 2), "png");
    const auto named = store().save(bytes, [](const QString& digest) { return QStringLiteral("shelf-") + digest.left(8) + QStringLiteral(".png"); });
    ASSERT_TRUE(named);
    EXPECT_TRUE(named->fileName.startsWith(QStringLiteral("shelf-")));
    EXPECT_TRUE(QFile::exists(folder.filePath(named->fileName)));

    for (const QString& name : {QStringLiteral("../escape.png"), QStringLiteral(".."), QString()})
        EXPECT_FALSE(store().save(bytes, [name](const QString&) { return name; }));
    EXPECT_EQ(files(), QStringList{named->fileName});
    EXPECT_EQ(sink().entries().last().level, Base::LogLevel::error);
}

TEST_F(ImageFileStoreTest, SweepsOldOrphansOfItsOwnNamesOnly)
{
    const auto write = [this](const QString& name, int ageSeconds) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.close();
        age(file.fileName(), ageSeconds);
    };
    const QString digest(64, u'a');
    const QString kept = digest + QStringLiteral(".png");
    const QString fresh = QString(64, u'b') + QStringLiteral(".png");
    write(kept, 3600);
    write(fresh, 0);
    write(QString(64, u'c') + QStringLiteral(".png"), 61);
    write(QString(64, u'd') + QStringLiteral(".png.Ab12Cd"), 61); // a write killed midway
    // Not names the store makes: left whatever their age.
    write(QStringLiteral("holiday.png"), 61);
    write(QStringLiteral(".hidden-orphan"), 61);
    write(QString(64, u'E') + QStringLiteral(".png"), 61);
    QDir(folder.path()).mkdir(QString(64, u'f') + QStringLiteral(".png"));
    write(QString(64, u'f') + QStringLiteral(".png/inside.png"), 61);
    age(folder.filePath(QString(64, u'f') + QStringLiteral(".png")), 61);
    // Sorted as QStringList::sort sorts: by code point.
    const QStringList others{".hidden-orphan", QString(64, u'E') + ".png", QString(64, u'f') + ".png", "holiday.png"};

    const auto left = [this] {
        QStringList names = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    EXPECT_EQ(store().removeFiles({kept}, 60), 2);
    QStringList expected = QStringList(others) << kept << fresh;
    expected.sort();
    EXPECT_EQ(left(), expected);

    age(folder.filePath(fresh), 60);
    EXPECT_EQ(store().removeFiles({kept}, 60), 1);
    EXPECT_EQ(store().removeFiles({}, 0), 1);
    EXPECT_EQ(left(), others);
    EXPECT_EQ(Core::ImageFileStore(folder.filePath(QStringLiteral("missing")), 1, Base::Log::shelf()).removeFiles({}, 0), 0);
}

// The image folder made a link to the person's pictures: pruning it would
// delete their files.
TEST_F(ImageFileStoreTest, NeverPrunesThroughALinkedFolder)
{
    QTemporaryDir pictures;
    const QString orphan = QString(64, u'c') + QStringLiteral(".png");
    for (const QString& name : {QStringLiteral("photo.jpg"), orphan}) {
        QFile file(pictures.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        age(file.fileName(), 3600);
    }
    const QString linked = folder.filePath(QStringLiteral("clipboard-images"));
    ASSERT_TRUE(QFile::link(pictures.path(), linked));
    EXPECT_EQ(Core::ImageFileStore(linked, 1, Base::Log::clipboard()).removeFiles({}, 0), 0);
    EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files), (QStringList{orphan, QStringLiteral("photo.jpg")}));
    ASSERT_FALSE(sink().entries().isEmpty());
    EXPECT_EQ(sink().entries().last().level, Base::LogLevel::error);
}
