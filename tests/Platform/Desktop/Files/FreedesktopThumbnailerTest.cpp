#include "Platform/Desktop/Files/FreedesktopThumbnailer.h"

#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"
#include "Support/RequireServer.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <future>

using Platform::Linux::FreedesktopThumbnailer;

namespace {

const QString thumbnailsService = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
const QString thumbnailsPath = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");

// A thumbnail service that draws a grey square for every file it is asked
// for into `cache`, then says so, after first telling of another request.
class FakeThumbnailService : public QDBusVirtualObject {
public:
    explicit FakeThumbnailService(QString cache) : m_cache(std::move(cache)) {}

    QStringList queued;
    bool fails = false;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QStringLiteral("Queue"))
            return false;
        const QStringList uris = message.arguments().value(0).toStringList();
        const QString flavour = message.arguments().value(2).toString();
        queued.append(flavour + u' ' + message.arguments().value(1).toStringList().join(u','));
        const uint handle = 7;
        connection.send(message.createReply(handle));
        // Another client's request finishing tells this one nothing.
        signal(connection, QStringLiteral("Finished"), {handle + 1});
        if (!fails) {
            for (const QString& uri : uris)
                draw(uri, flavour);
            signal(connection, QStringLiteral("Ready"), {handle, uris});
        }
        signal(connection, QStringLiteral("Finished"), {handle});
        return true;
    }

private:
    void draw(const QString& uri, const QString& flavour) const
    {
        QImage image(128, 96, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        image.setText(QStringLiteral("Thumb::URI"), uri);
        const QString name = QString::fromLatin1(QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex());
        QDir().mkpath(m_cache + u'/' + flavour);
        image.save(m_cache + u'/' + flavour + u'/' + name + QStringLiteral(".png"));
    }
    static void signal(const QDBusConnection& connection, const QString& name, const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createSignal(thumbnailsPath, thumbnailsService, name);
        message.setArguments(arguments);
        connection.send(message);
    }

    QString m_cache;
};

class ThumbnailServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-thumbnails"));
        ASSERT_TRUE(server.isConnected());
    }
    void TearDown() override
    {
        server.unregisterObject(thumbnailsPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-thumbnails"));
    }
    void serve()
    {
        ASSERT_TRUE(server.registerVirtualObject(thumbnailsPath, &service));
        ASSERT_TRUE(server.registerService(thumbnailsService));
    }
    // Asked as the thumbnail cache's worker asks, while this thread serves.
    bool make(const QString& path, QSize pixels)
    {
        auto made = std::async(std::launch::async, [&] { return thumbnailer.make(path, QStringLiteral("application/pdf"), pixels); });
        eventually([&] { return made.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000);
        return made.get();
    }
    QString cached(const QString& path, const QString& flavour) const
    {
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
        return cache.path() + u'/' + flavour + u'/'
               + QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
    }

    PrivateBus bus;
    QTemporaryDir cache;
    QDBusConnection server{QString()};
    FakeThumbnailService service{cache.path()};
    FreedesktopThumbnailer thumbnailer{bus.address()};
};

} // namespace

TEST_F(ThumbnailServiceTest, AsksTheRunningServiceAndWaitsForItsOwnRequest)
{
    serve();
    const QString report = QStringLiteral("/home/a/Quarterly report.pdf");
    EXPECT_TRUE(make(report, {256, 256}));
    EXPECT_EQ(service.queued, QStringList{QStringLiteral("large application/pdf")});
    EXPECT_TRUE(QFile::exists(cached(report, QStringLiteral("large"))));

    service.fails = true;
    EXPECT_FALSE(make(QStringLiteral("/home/a/broken.pdf"), {100, 60}));
    EXPECT_EQ(service.queued.last(), QStringLiteral("normal application/pdf"));
}

TEST_F(ThumbnailServiceTest, WithoutARunningServiceNothingIsAskedOrStarted)
{
    EXPECT_FALSE(make(QStringLiteral("/home/a/report.pdf"), {256, 256}));
    EXPECT_TRUE(service.queued.isEmpty());
}

TEST(FreedesktopThumbnailer, SizeClassesFollowTheCache)
{
    EXPECT_EQ(FreedesktopThumbnailer::flavour({128, 90}), QStringLiteral("normal"));
    EXPECT_EQ(FreedesktopThumbnailer::flavour({90, 200}), QStringLiteral("large"));
    EXPECT_EQ(FreedesktopThumbnailer::flavour({512, 512}), QStringLiteral("x-large"));
    EXPECT_EQ(FreedesktopThumbnailer::flavour({1400, 900}), QStringLiteral("xx-large"));
}
