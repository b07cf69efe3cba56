#include "Base/Process/Subprocess.h"
#include "Features/QRCode/QRCodeMaker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Features::QRCode::QRCodeError;
using Features::QRCode::QRCodeMaker;
using Features::QRCode::QRContent;
using Features::QRCode::QRMatrix;

QRContent wifiContent(const QString& ssid, bool hasPassword, const QString& payload, const QString& readable)
{
    return {QRContent::Kind::wifi, ssid, hasPassword, payload, ssid, readable};
}

TEST(QRCodeMaker, ParseReadsNetworksLinksAndTexts)
{
    const struct {
        QString query;
        std::optional<QRContent> content;
    } cases[] = {
        {"QR wifi:Cafe:pa;ss", wifiContent("Cafe", true, "WIFI:T:WPA;S:Cafe;P:pa\\;ss;;", "Cafe\npa;ss")},
        {"qr wifi Guest", wifiContent("Guest", false, "WIFI:T:nopass;S:Guest;;", "Guest")},
        {"qr wi-fi Home Net pass", wifiContent("Home Net", true, "WIFI:T:WPA;S:Home Net;P:pass;;", "Home Net\npass")},
        {"qr wifi:Home Net:pass", wifiContent("Home Net", true, "WIFI:T:WPA;S:Home Net;P:pass;;", "Home Net\npass")},
        {"qr code wifi:a,b\"c\\d:p:w", wifiContent("a,b\"c\\d", true, "WIFI:T:WPA;S:a\\,b\\\"c\\\\d;P:p\\:w;;", "a,b\"c\\d\np:w")},
        {"qr example.com/path", QRContent{QRContent::Kind::link, {}, false, "https://example.com/path", "example.com", {}}},
        {"qr https://Example.org/a?b=1", QRContent{QRContent::Kind::link, {}, false, "https://Example.org/a?b=1", "example.org", {}}},
        {"qr example.com and more", QRContent{QRContent::Kind::text, {}, false, "example.com and more", "example.com and more", {}}},
        {"qr mailto:someone@example.com", QRContent{QRContent::Kind::text, {}, false, "mailto:someone@example.com", "mailto:someone@example.com", {}}},
        {"qr first line\n\nsecond line that runs on for quite a while", QRContent{QRContent::Kind::text, {}, false,
            "first line\n\nsecond line that runs on for quite a while", "first line second line that runs on for ", {}}},
        {"qr", std::nullopt},
        {"qr    ", std::nullopt},
        {"qr scanner", std::nullopt},
        {"qr code reader", std::nullopt},
        {"qr code", std::nullopt},
        {"QR Codes", std::nullopt},
        {"qrcode hello", std::nullopt},
        {"qr wifi:", QRContent{QRContent::Kind::text, {}, false, "wifi:", "wifi:", {}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.query.toStdString());
        EXPECT_EQ(QRCodeMaker::parse(each.query), each.content);
    }
}

TEST(QRCodeMaker, MatrixHoldsAtMost2331BytesAndSizesAreRealCodeSizes)
{
    const auto small = QRCodeMaker::matrix("hi");
    ASSERT_TRUE(std::holds_alternative<QRMatrix>(small));
    EXPECT_EQ(std::get<QRMatrix>(small).size, 21);

    const auto largest = QRCodeMaker::matrix(QString(2331, u'x'));
    ASSERT_TRUE(std::holds_alternative<QRMatrix>(largest));
    EXPECT_EQ(std::get<QRMatrix>(largest).size, 177);

    const auto tooLong = QRCodeMaker::matrix(QString(2332, u'x'));
    ASSERT_TRUE(std::holds_alternative<QRCodeError>(tooLong));
    const QRCodeError error = std::get<QRCodeError>(tooLong);
    EXPECT_EQ(error.sentence(), "Too long for a QR code: 2332 bytes, and one holds at most 2331");
    EXPECT_EQ(error.requirement(), "Too long");
    // Two bytes a character count against the limit, not characters.
    EXPECT_TRUE(std::holds_alternative<QRCodeError>(QRCodeMaker::matrix(QString(1166, QChar(0xe9)))));

    const QRCodeError refused{};
    EXPECT_EQ(refused.requirement(), "No code");
    EXPECT_EQ(refused.sentence(), "The QR encoder did not make a code for this");
}

TEST(QRCodeMaker, PicturesAndSVGAddTheQuietZone)
{
    const QRMatrix matrix = std::get<QRMatrix>(QRCodeMaker::matrix("hi"));
    EXPECT_EQ(QRCodeMaker::thumbnailScale(21), 4);
    EXPECT_EQ(QRCodeMaker::fullScale(21), 35);
    EXPECT_EQ(QRCodeMaker::thumbnailScale(177), 2);
    EXPECT_EQ(QRCodeMaker::fullScale(177), 5);

    const QImage thumbnail = QRCodeMaker::image(matrix, 4);
    EXPECT_EQ(thumbnail.size(), QSize(116, 116));
    EXPECT_EQ(thumbnail.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(QRCodeMaker::image(matrix, 35).width(), 1015);
    EXPECT_EQ(QRCodeMaker::image(matrix, 0).width(), 29);
    // The finder pattern's corner is the first dark module, after 16 white pixels; only black and white.
    EXPECT_EQ(qGray(thumbnail.pixel(15, 15)), 255);
    EXPECT_EQ(qGray(thumbnail.pixel(16, 16)), 0);
    for (int y = 0; y < thumbnail.height(); ++y)
        for (int x = 0; x < thumbnail.width(); ++x)
            ASSERT_TRUE(qGray(thumbnail.pixel(x, y)) == 0 || qGray(thumbnail.pixel(x, y)) == 255);

    const QString svg = QRCodeMaker::svg(matrix);
    EXPECT_TRUE(svg.startsWith("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 29 29\" width=\"232\" "
                               "height=\"232\" shape-rendering=\"crispEdges\"><rect width=\"29\" height=\"29\" "
                               "fill=\"#ffffff\"/><path fill=\"#000000\" d=\"M4 4h7v1h-7z"));
    EXPECT_TRUE(svg.endsWith("\"/></svg>"));
    EXPECT_FALSE(svg.contains(u'\n'));
}

TEST(QRCodeMaker, FileNamesAreCleaned)
{
    const auto named = [](QRContent::Kind kind, const QString& label) {
        return QRCodeMaker::fileName(QRContent{kind, {}, false, {}, label, {}});
    };
    EXPECT_EQ(named(QRContent::Kind::wifi, "Home/Net"), "QR Code Wi-Fi Home Net.png");
    EXPECT_EQ(named(QRContent::Kind::text, "././/."), "QR Code.png");
    EXPECT_EQ(named(QRContent::Kind::text, ".hidden"), "QR Code hidden.png");
    EXPECT_EQ(named(QRContent::Kind::text, "a:b\\c\td\ne"), "QR Code a b c d e.png");
    EXPECT_EQ(named(QRContent::Kind::link, "example.com"), "QR Code example.com.png");
    EXPECT_EQ(named(QRContent::Kind::text, QString(50, u'y')), "QR Code " + QString(40, u'y') + ".png");
}

// What zbarimg reads back from the saved picture, byte for byte.
QByteArray decodedBack(const QImage& image, const QString& folder)
{
    const QString path = QDir(folder).filePath("code.png");
    QFile file(path);
    file.remove();
    if (!file.open(QIODevice::WriteOnly) || file.write(*QRCodeMaker::png(image)) <= 0)
        return {};
    file.close();
    const auto output = Base::Subprocess::run("/usr/bin/zbarimg", {"--quiet", "--raw", "-Sbinary", path}, 30);
    return output ? output->standardOutBytes : QByteArray();
}

TEST(QRCodeMaker, EveryKindDecodesBackToItsPayload)
{
    if (!QFile::exists("/usr/bin/zbarimg"))
        GTEST_SKIP() << "zbarimg is not installed (zbar-tools)";
    QTemporaryDir folder;
    for (const QString& query : {QStringLiteral("qr wifi:Caf\u00e9 \"1\":pa;ss,w:rd"), QStringLiteral("qr wifi Guest"),
                                QStringLiteral("qr example.com/a?b=c"), QStringLiteral("qr https://example.org/x"),
                                QStringLiteral("qr Gr\u00fc\u00dfe\nzweite Zeile \u2713\n\u65e5\u672c")}) {
        SCOPED_TRACE(query.toStdString());
        const QRContent content = *QRCodeMaker::parse(query);
        const QRMatrix matrix = std::get<QRMatrix>(QRCodeMaker::matrix(content.payload));
        EXPECT_EQ(decodedBack(QRCodeMaker::image(matrix, QRCodeMaker::fullScale(matrix.size)), folder.path()),
                  content.payload.toUtf8());
    }
    // The largest code still reads at the copy scale.
    const QString largest(2331, u'7');
    const QRMatrix matrix = std::get<QRMatrix>(QRCodeMaker::matrix(largest));
    EXPECT_EQ(decodedBack(QRCodeMaker::image(matrix, QRCodeMaker::fullScale(matrix.size)), folder.path()),
              largest.toUtf8());
}

} // namespace
