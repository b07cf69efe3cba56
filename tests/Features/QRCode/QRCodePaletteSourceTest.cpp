#include "Features/QRCode/QRCodeMaker.h"
#include "Features/QRCode/QRCodePaletteSource.h"
#include "Features/QRCode/QRCodeSaver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Features::QRCode::QRCodeMaker;
using Features::QRCode::QRCodePaletteSource;
using Features::QRCode::QRCodeSaver;
using Features::QRCode::QRContent;
using Features::QRCode::QRMatrix;

struct Recorded {
    std::optional<QRMatrix> copied;
    QString svg;
    QString folder;
    QString largeType;
};

QRCodePaletteSource::Hooks recordingHooks(Recorded& recorded, const QString& folder)
{
    return {
        .saveFolder = [folder] { return folder; },
        .copyImage = [&recorded](const QRMatrix& matrix) { recorded.copied = matrix; },
        .copySVG = [&recorded](const QString& svg) { recorded.svg = svg; },
        .save = [&recorded](const QRMatrix&, const QRContent&, const QString& folder) { recorded.folder = folder; },
        .largeType = [&recorded](const QString& text) { recorded.largeType = text; },
    };
}

TEST(QRCodePaletteSource, ANetworkGivesOneRowWithItsVerbs)
{
    Recorded recorded;
    const auto rows = QRCodePaletteSource::rows("qr wifi Guest", 100000, recordingHooks(recorded, "/home/me/Downloads"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    const Shell::Action& row = rows->first();
    EXPECT_EQ(row.id(), "command.qr");
    EXPECT_EQ(row.title(), "QR code to join Guest, an open network");
    EXPECT_EQ(row.subtitle(), "Return copies the image, Ctrl+Return saves it to Downloads");
    EXPECT_EQ(row.group(), "QR code");
    EXPECT_EQ(row.keywords(), QStringList({"qr", "qr code", "make", "generate"}));
    EXPECT_EQ(row.scoreOffset(), 100000);
    EXPECT_FALSE(row.remembers());
    EXPECT_FALSE(row.requirement());
    // 23 bytes take a 25-module code: 132 / 33 = 4 pixels a module.
    EXPECT_EQ(row.thumbnail().size(), QSize(132, 132));
    EXPECT_EQ(row.largeText(), "Guest");
    ASSERT_TRUE(row.alternate());
    EXPECT_EQ(row.alternate()->title, "Save PNG to Downloads");

    row.run()();
    ASSERT_TRUE(recorded.copied);
    EXPECT_EQ(recorded.copied->size, 25);
    row.alternate()->run();
    EXPECT_EQ(recorded.folder, "/home/me/Downloads");
    ASSERT_EQ(row.more().size(), 2);
    EXPECT_EQ(row.more()[0].title, "Copy as SVG");
    row.more()[0].run();
    EXPECT_TRUE(recorded.svg.contains("viewBox=\"0 0 33 33\""));
    EXPECT_EQ(row.more()[1].title, "Large Type");
    row.more()[1].run();
    EXPECT_EQ(recorded.largeType, "Guest");
}

TEST(QRCodePaletteSource, TitlesAndRefusals)
{
    Recorded recorded;
    const auto hooks = recordingHooks(recorded, "/tmp/Downloads");
    const auto title = [&](const QString& query) { return QRCodePaletteSource::rows(query, 7, hooks)->first().title(); };
    EXPECT_EQ(title("qr wifi:Cafe:secret"), "QR code to join Cafe");
    EXPECT_EQ(title("qr example.com"), "QR code for example.com");
    EXPECT_EQ(title("qr hello there"), "QR code for \u201chello there\u201d");
    EXPECT_FALSE(QRCodePaletteSource::rows("qr reader", 7, hooks));
    EXPECT_FALSE(QRCodePaletteSource::rows("hello", 7, hooks));

    const auto tooLong = QRCodePaletteSource::rows("qr " + QString(2332, u'a'), 100000, hooks);
    ASSERT_TRUE(tooLong);
    ASSERT_EQ(tooLong->size(), 1);
    EXPECT_EQ(tooLong->first().title(), "Too long for a QR code: 2332 bytes, and one holds at most 2331");
    EXPECT_EQ(tooLong->first().requirement(), "Too long");
    EXPECT_FALSE(tooLong->first().alternate());
    EXPECT_TRUE(tooLong->first().thumbnail().isNull());

    // The smallest code: 4 pixels a module, 116 square.
    EXPECT_EQ(QRCodePaletteSource::rows("qr hi", 1, hooks)->first().thumbnail().size(), QSize(116, 116));
    // A 177-module code: the thumbnail at 2 pixels a module.
    const auto largest = QRCodePaletteSource::rows("qr " + QString(2331, u'a'), 1, hooks);
    EXPECT_EQ(largest->first().thumbnail().width(), 2 * 185);
}

TEST(QRCodePaletteSource, WithoutADownloadFolderTheHomesDownloadsIsNamed)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    const QString folder = QRCodePaletteSource::downloadFolder();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldDirs);
    EXPECT_EQ(folder, QDir(home.path()).filePath("Downloads"));
}

TEST(QRCodeSaver, ASecondSaveTakesTheNextNumberAndNothingIsReplaced)
{
    QTemporaryDir folder;
    // A 21-module code, saved at 35 pixels a module.
    const QRMatrix matrix = std::get<QRMatrix>(QRCodeMaker::matrix("hi"));
    const QString name = QRCodeMaker::fileName(*QRCodeMaker::parse("qr wifi Home"));
    EXPECT_EQ(name, "QR Code Wi-Fi Home.png");
    const auto first = QRCodeSaver::save(matrix, name, folder.path());
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, QDir(folder.path()).filePath("QR Code Wi-Fi Home.png"));
    const QImage saved(*first);
    EXPECT_EQ(saved.size(), QSize(1015, 1015));
    const auto second = QRCodeSaver::save(matrix, name, folder.path());
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, QDir(folder.path()).filePath("QR Code Wi-Fi Home 2.png"));

    // A dangling link under the next name is taken, not followed.
    ASSERT_EQ(::symlink("/nonexistent/target", QFile::encodeName(folder.filePath("QR Code Wi-Fi Home 3.png")).constData()), 0);
    EXPECT_EQ(QRCodeSaver::save(matrix, name, folder.path()).value(), QDir(folder.path()).filePath("QR Code Wi-Fi Home 4.png"));

    // A folder that cannot be written saves nothing, and says where.
    const QString sentence = "Could not save the code in " + QFileInfo(folder.path()).fileName();
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(folder.path()).constData(), 0500);
        EXPECT_EQ(QRCodeSaver::save(matrix, name, folder.path()).error(), sentence);
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    }
    EXPECT_EQ(QRCodeSaver::save(matrix, name, folder.filePath("missing")).error(), "Could not save the code in missing");
}

} // namespace
