#include "Features/Notifications/NotificationImage.h"
#include "Features/Notifications/NotificationMirrorService.h"
#include "Features/Notifications/UI/NotificationAppIcon.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Notifications/BusNotificationMonitor.h"
#include "Platform/Desktop/Notifications/FreedesktopNotifier.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/StandInNotificationServer.h"
#include "UI/Kit/Symbols.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::Notifications;

namespace {

const MirroredNotification* entryTitled(const NotificationMirrorService& service, const QString& title)
{
    for (const MirroredNotification& entry : service.entries()) {
        if (entry.title == title)
            return &entry;
    }
    return nullptr;
}

QRgb middlePixel(const QIcon& icon)
{
    const QImage drawn = icon.pixmap(28).toImage();
    return drawn.pixel(drawn.width() / 2, drawn.height() / 2);
}

// The image-data hint as a program that draws its own picture sends it.
QDBusMessage notifyWithImageData(const QImage& picture)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument image;
    image.beginStructure();
    image << rgba.width() << rgba.height() << int(rgba.bytesPerLine()) << true << 8 << 4
          << QByteArray(reinterpret_cast<const char*>(rgba.constBits()), qsizetype(rgba.sizeInBytes()));
    image.endStructure();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    call << QStringLiteral("Painter") << 0u << QStringLiteral("folder") << QStringLiteral("Drawn") << QString()
         << QStringList() << QVariantMap{{QStringLiteral("image-data"), QVariant::fromValue(image)}} << -1;
    return call;
}

} // namespace

// Each banner keeps its own picture: the image it carried, else the file or
// theme icon it named, else its app's, else the bubble; Tessary's own
// banners carry Tessary's glyph.
TEST(NotificationPicturesOnBus, EachBannerKeepsItsOwnPicture)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    if (QStandardPaths::findExecutable(QStringLiteral("notify-send")).isEmpty())
        GTEST_SKIP() << "notify-send (libnotify-bin, from scripts/setup) is not installed";
    UI::Symbols::icon(QStringLiteral("app")); // the desktop's icon theme, as the panel has it
    const QString themed = QStringLiteral("folder");
    ASSERT_TRUE(QIcon::hasThemeIcon(themed)) << "the icon theme scripts/setup installs has no folder icon";
    StandInNotificationServer server(bus.address());
    ASSERT_TRUE(server.isServing());
    Platform::Linux::BusNotificationMonitor monitor(bus.address());
    Platform::Fake::FakeApplicationCatalogue catalogue;
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeFrontmostApplication frontmost;
    NotificationMirrorService service({monitor, catalogue, running, frontmost});
    NotificationAppIcon icons(catalogue, running);
    service.start();
    ASSERT_TRUE(eventually([&] { return !service.isPriming(); }));

    QTemporaryDir folder;
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString redFile = folder.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(redFile));
    QImage green(200, 100, QImage::Format_ARGB32);
    green.fill(Qt::green);

    const auto send = [&bus](const QStringList& arguments) { return StandInNotificationServer::notifySend(bus.address(), arguments); };
    ASSERT_TRUE(send({"-a", "Thunar", "-i", themed, "Copy done", "3 files"}));
    ASSERT_TRUE(send({"-a", "Viewer", "-i", redFile, "Opened", "red.png"}));
    ASSERT_TRUE(send({"-a", "Viewer", "-h", "string:image-path:" + QUrl::fromLocalFile(redFile).toString(), "Hinted", ""}));
    ASSERT_TRUE(send({"-a", "Nameless", "Plain", "no picture"}));
    QDBusConnection painter = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-painter"));
    ASSERT_TRUE(painter.send(notifyWithImageData(green)));
    Platform::Linux::FreedesktopNotifier ours(bus.address());
    QImage blue(64, 64, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    ours.setPicture(blue);
    ours.post({QStringLiteral("Timer ended"), QStringLiteral("Tea"), QString()});
    ASSERT_TRUE(eventually([&] { return service.entries().size() == 6; })) << service.entries().size();
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-painter"));

    const MirroredNotification* thunar = entryTitled(service, QStringLiteral("Copy done"));
    ASSERT_TRUE(thunar);
    EXPECT_EQ(icons.icon(*thunar).name(), themed);
    for (const char* title : {"Opened", "Hinted"}) {
        const MirroredNotification* viewer = entryTitled(service, QString::fromLatin1(title));
        ASSERT_TRUE(viewer) << title;
        EXPECT_EQ(middlePixel(icons.icon(*viewer)), qRgb(255, 0, 0)) << title;
    }
    // The image it carried beats the theme icon it named, made small enough to keep.
    const MirroredNotification* drawn = entryTitled(service, QStringLiteral("Drawn"));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->picture.image.width(), NotificationImage::largestSide);
    EXPECT_EQ(middlePixel(icons.icon(*drawn)), qRgb(0, 255, 0));
    const MirroredNotification* timer = entryTitled(service, QStringLiteral("Timer ended"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(middlePixel(icons.icon(*timer)), qRgb(0, 0, 255));
    const MirroredNotification* plain = entryTitled(service, QStringLiteral("Plain"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->picture.isEmpty());
    EXPECT_EQ(icons.icon(*plain).pixmap(28).toImage(), NotificationAppIcon::genericIcon().pixmap(28).toImage());
}
