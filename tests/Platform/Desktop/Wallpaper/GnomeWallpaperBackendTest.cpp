#include "Platform/Desktop/Wallpaper/GnomeWallpaperBackend.h"

#include "Support/ScopedEnvironment.h"
#include "Support/TestCopy.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using Platform::Linux::GnomeWallpaperBackend;

namespace {

// gsettings itself, on the same keyfile, as the person's desktop would read it.
QString gsettingsGet(const QString& key)
{
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"), {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.background"), key});
    gsettings.waitForFinished(5000);
    QString text = QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    // GVariant's text form quotes with ' unless the string holds one.
    if (text.size() >= 2 && (text.startsWith(u'\'') || text.startsWith(u'"')) && text.endsWith(text.front()))
        text = text.mid(1, text.size() - 2);
    return text;
}

void gsettingsSet(const QString& key, const QString& value)
{
    QProcess::execute(QStringLiteral("gsettings"),
                      {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.background"), key, value});
}

} // namespace

// GLib settles its backend and configuration folder once per process; every
// test case runs in a process of its own.
TEST(GnomeWallpaperBackend, SetsLightAndDarkAsOneEncodedUriAndPutsBackAllThreeKeys)
{
    if (!TestCopy::runsAloneHere())
        return;
    QTemporaryDir config;
    ScopedEnvironment environment;
    environment.set("GSETTINGS_BACKEND", "keyfile");
    environment.set("XDG_CONFIG_HOME", config.path().toUtf8());
    if (!GnomeWallpaperBackend::isAvailable())
        GTEST_SKIP() << "gsettings-desktop-schemas is not installed";

    gsettingsSet(QStringLiteral("picture-uri"), QStringLiteral("file:///usr/share/backgrounds/light.png"));
    gsettingsSet(QStringLiteral("picture-uri-dark"), QStringLiteral("file:///usr/share/backgrounds/dark.png"));
    gsettingsSet(QStringLiteral("picture-options"), QStringLiteral("spanned"));

    GnomeWallpaperBackend backend;
    const Platform::WallpaperScreen screen{QStringLiteral("HDMI-1"), {}, 0};
    const auto before = backend.current(screen);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->path, QStringLiteral("/usr/share/backgrounds/light.png"));
    EXPECT_EQ(before->desktop.value(GnomeWallpaperBackend::darkUriKey), QStringLiteral("file:///usr/share/backgrounds/dark.png"));
    EXPECT_EQ(before->desktop.value(GnomeWallpaperBackend::optionsKey), QStringLiteral("spanned"));

    const QString odd = QStringLiteral("/home/ana/Pictures/sea 'n' \"$(x)\" #1.png");
    EXPECT_EQ(backend.set(odd, {screen, {QStringLiteral("DP-2"), {}, 1}}), 0);
    const QString uri = QStringLiteral("file:///home/ana/Pictures/sea%20'n'%20%22$(x)%22%20%231.png");
    EXPECT_EQ(gsettingsGet(QStringLiteral("picture-uri")), uri);
    EXPECT_EQ(gsettingsGet(QStringLiteral("picture-uri-dark")), uri);
    EXPECT_EQ(QUrl(uri).toLocalFile(), odd);
    EXPECT_EQ(gsettingsGet(QStringLiteral("picture-options")), QStringLiteral("spanned")) << "options are kept";
    EXPECT_EQ(backend.current(screen)->path, odd);

    gsettingsSet(QStringLiteral("picture-options"), QStringLiteral("zoom"));
    ASSERT_TRUE(backend.putBack(*before, screen));
    EXPECT_EQ(gsettingsGet(QStringLiteral("picture-uri")), QStringLiteral("file:///usr/share/backgrounds/light.png"));
    EXPECT_EQ(gsettingsGet(QStringLiteral("picture-uri-dark")), QStringLiteral("file:///usr/share/backgrounds/dark.png"));
    EXPECT_EQ(gsettingsGet(QStringLiteral("picture-options")), QStringLiteral("spanned"));

    // A record that names other keys or an option the schema refuses writes only what fits.
    Platform::DesktopWallpaper tampered{QStringLiteral("/p/x.png"), false,
                                        {{QStringLiteral("primary-color"), QStringLiteral("#ff0000")},
                                         {GnomeWallpaperBackend::optionsKey, QStringLiteral("explode")}}};
    EXPECT_FALSE(backend.putBack(tampered, screen));
    EXPECT_EQ(gsettingsGet(QStringLiteral("picture-uri")), QStringLiteral("file:///p/x.png"));
    EXPECT_EQ(gsettingsGet(QStringLiteral("picture-options")), QStringLiteral("spanned"));
    EXPECT_NE(gsettingsGet(QStringLiteral("primary-color")), QStringLiteral("#ff0000"));
}
