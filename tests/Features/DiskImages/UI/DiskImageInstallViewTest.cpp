#include "Features/DiskImages/DiskImageInstallModel.h"
#include "Features/DiskImages/UI/DiskImageInstallView.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"
#include "Support/ShownPicture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Features::DiskImages;

// An unsigned fresh app, an update, a refused one and an image with only a
// package: each row says so, and only what can be installed is offered.
TEST(DiskImageInstallView, RowsSayWhatAnInstallWouldDoAndOfferOnlyWhatItCan)
{
    const MountedImage tools{"/home/me/Tools.iso", {"/run/media/me/TOOLS"},
        {"/run/media/me/TOOLS/Editor.AppImage", "/run/media/me/TOOLS/Viewer.AppImage", "/run/media/me/TOOLS/Player.AppImage"}};
    const MountedImage packages{"/home/me/Drivers.iso", {"/run/media/me/DRIVERS"}, {}, {"/run/media/me/DRIVERS/driver.deb"}};
    QTemporaryDir home;
    const QString folder = home.filePath("Applications");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile(folder + "/Viewer.AppImage").open(QIODevice::WriteOnly);
    QFile(folder + "/Player.AppImage").open(QIODevice::WriteOnly);
    const QHash<QString, BundleInfo> infos{
        {tools.apps[0], {"org.example.Editor", "2.1"}},
        {tools.apps[1], {"org.example.Viewer", "1.10"}},
        {folder + "/Viewer.AppImage", {"org.example.Viewer", "1.9"}},
        {tools.apps[2], {"org.example.Player", "3"}},
        {folder + "/Player.AppImage", {"org.other.Player", "1"}},
    };
    DiskImageInstallModel::Dependencies dependencies;
    dependencies.mounted = [&] { return QList<MountedImage>{tools, packages}; };
    dependencies.check = [](const QString&, const std::function<bool()>&) { return AppSignature::unsignedApp(); };
    dependencies.readInfo = [&](const QString& path) { return infos.value(path); };
    dependencies.isRunning = [](const QString&) { return false; };
    dependencies.applicationsFolder = [&] { return folder; };
    DiskImageInstallModel model(dependencies);
    DiskImageInstallView view(model, {});
    model.refresh();
    ASSERT_TRUE(eventually([&] { return model.candidates().size() == 3; }));

    QStringList details;
    for (const QLabel* label : view.findChildren<QLabel*>("detail"))
        details.append(label->text());
    EXPECT_EQ(details, (QStringList{"Not signed, installs to " + folder, "Not signed, replaces 1.9",
                           "Applications already has a different app with this name (org.other.Player). It was left alone."}));
    QStringList buttons;
    for (const QPushButton* button : view.findChildren<QPushButton*>())
        if (button->isVisibleTo(&view))
            buttons.append(button->text() + (button->isEnabled() ? "" : " (off)"));
    EXPECT_EQ(buttons, (QStringList{"Choose a Disk Image…", "Install", "Update", "Install (off)", "Open in Installer", "Eject"}));
    shownPicture(view, {520, 380}, QStringLiteral("disk-image-install.png"));
}
