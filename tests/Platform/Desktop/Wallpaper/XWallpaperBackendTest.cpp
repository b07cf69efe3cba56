#include "Platform/Desktop/Wallpaper/XWallpaperBackend.h"

#include "Support/ScopedEnvironment.h"
#include "Support/VirtualDisplay.h"
#include "Support/XcbAtom.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace {

bool rootHasPixmap(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t atom = internedAtom(connection, "_XROOTPMAP_ID");
    auto* reply = xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_PIXMAP, 0, 1), nullptr);
    const bool found = reply && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    xcb_disconnect(connection);
    return found;
}

} // namespace

TEST(XWallpaperBackend, DrawsThePictureOnTheOutputsRootPixmap)
{
    const QString tool = QStringLiteral("/usr/bin/xwallpaper");
    if (!QFileInfo(tool).isExecutable())
        GTEST_SKIP() << "xwallpaper is not installed (scripts/setup adds it)";
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    ScopedEnvironment environment;
    environment.set("DISPLAY", display.name());
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("sea 'n' \"$(x)\".png"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture, "PNG"));

    Platform::Linux::XWallpaperBackend backend(tool);
    EXPECT_FALSE(rootHasPixmap(display.name()));
    EXPECT_EQ(backend.set(picture, {{QStringLiteral("screen"), {}, 0}}), 0);
    EXPECT_TRUE(rootHasPixmap(display.name()));
    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_EQ(backend.set(broken, {{QStringLiteral("screen"), {}, 0}}), 1) << "a picture the tool cannot read refuses";
    EXPECT_EQ(backend.current({QStringLiteral("screen"), {}, 0}), std::nullopt) << "nothing is known to put back";
}
