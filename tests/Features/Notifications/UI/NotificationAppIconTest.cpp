#include "Features/Notifications/UI/NotificationAppIcon.h"

#include "Features/Notifications/NotificationBannerParser.h"
#include "Features/Notifications/NotifyCallBanner.h"
#include "Features/Notifications/RecentNotifications.h"
#include "Platform/Desktop/Notifications/NotifyCall.h"

#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Support/Eventually.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// How many of the icon's pixels at 24 are not blank, and how many of those
// are blue: the theme's executable file is a blue diamond.
struct Drawn {
    int opaque = 0;
    int blue = 0;
};

Drawn drawnPixels(const QIcon& icon)
{
    const QImage picture = icon.pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32);
    Drawn drawn;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) <= 64)
                continue;
            ++drawn.opaque;
            drawn.blue += qBlue(pixel) > qRed(pixel) + 60 && qBlue(pixel) > qGreen(pixel) + 30;
        }
    return drawn;
}

// The desktop's window of banners holding this one call's.
Features::Notifications::AXNodeSnapshot bannerWindow(const Platform::NotifyCall& call)
{
    Features::Notifications::AXNodeSnapshot window;
    window.role = QStringLiteral("AXWindow");
    window.children.push_back(Features::Notifications::NotifyCallBanner::node(call, {}));
    return window;
}

} // namespace

// A banner's app is drawn with its entry's icon, found by the entry the
// banner names, else by the app's name; an app without one (a script's
// notify-send) with the theme's notification icon, which draws a
// figure, rather than the executable file's blue diamond.
TEST(NotificationAppIcon, AnAppWithoutAnEntryShowsTheNotificationIcon)
{
    QTemporaryDir folder;
    QFile entry(folder.filePath(QStringLiteral("org.example.Mail.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Mail\nExec=mail\nIcon=audio-headphones\n");
    entry.close();
    Platform::Fake::FakeApplicationCatalogue catalogue;
    catalogue.setFolders({folder.path()});
    catalogue.setName(entry.fileName(), QStringLiteral("Mail"));
    Platform::Fake::FakeRunningApplications running;
    Features::Notifications::NotificationAppIcon icons(catalogue, running);
    QSignalSpy answered(&icons, &Features::Notifications::NotificationAppIcon::iconsChanged);

    // A script sends for the app under its own name, naming the app's entry.
    Platform::NotifyCall call;
    call.appName = QStringLiteral("notify-send");
    call.summary = QStringLiteral("New mail");
    call.desktopEntry = QStringLiteral("org.example.Mail");
    Features::Notifications::RecentNotifications recent;
    recent.record(Features::Notifications::NotificationBannerParser::banners({bannerWindow(call)}),
                  QDateTime::currentDateTime(), [] { return QUuid::createUuid(); });
    ASSERT_EQ(recent.entries.size(), 1);
    const Features::Notifications::MirroredNotification& sent = recent.entries.first();
    EXPECT_EQ(sent.appName, QStringLiteral("notify-send"));

    icons.icon(QStringLiteral("Mail"));
    icons.icon(sent.appName, sent.desktopEntry);
    icons.icon(QStringLiteral("backup-script"));
    ASSERT_TRUE(eventually([&] { return answered.size() == 3; }));
    EXPECT_EQ(icons.icon(QStringLiteral("Mail")).name(), QStringLiteral("audio-headphones"));
    EXPECT_EQ(icons.icon(sent.appName, sent.desktopEntry).name(), QStringLiteral("audio-headphones")) << "by its entry";
    EXPECT_NE(icons.icon(sent.appName).name(), QStringLiteral("audio-headphones")) << "no entry is called notify-send";
    const QIcon generic = icons.icon(QStringLiteral("backup-script"));
    EXPECT_EQ(generic.name(), QStringLiteral("preferences-system-notifications"));
    const Drawn drawn = drawnPixels(generic);
    EXPECT_GT(drawn.opaque, 60) << "a figure";
    EXPECT_LT(drawn.blue * 2, drawn.opaque) << "not the blue diamond";
}
