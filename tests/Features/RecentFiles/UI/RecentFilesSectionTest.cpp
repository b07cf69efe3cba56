#include "Core/Settings/SettingsRules.h"
#include "Features/RecentFiles/FileIconCache.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Features/RecentFiles/ScreenCaptureMarker.h"
#include "Features/RecentFiles/ThumbnailCache.h"
#include "Features/RecentFiles/UI/RecentFilesSection.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Storage/Fake/FakeFileOpeners.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <QFile>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Features::RecentFiles;

TEST(RecentFilesSection, ShowsTheNewestFilesWithPreviewsAndUnreadableFoldersForScreenshots)
{
    FileTree downloads;
    QImage picture(640, 400, QImage::Format_RGB32);
    picture.fill(QColor(70, 130, 180));
    ASSERT_TRUE(picture.save(downloads.filePath("Screenshot 2026-03-04.png")));
    downloads.write("Quarterly report.pdf", "%PDF-1.4");
    downloads.write("archive.tar.gz", "gz");
    FileTree home;
    home.link("Loop", home.filePath("Loop"));

    Platform::Fake::FakeUserDefaults settings;
    const Core::SettingsRules rules{settings};
    Platform::Fake::FakeFileOpeners openers;
    ScreenCaptureMarker marker([](const QString&, const char*) { return false; });
    RecentFilesService service(rules, openers, marker,
                               {[&] { return QList<WatchedFolder>{{downloads.path(), "Downloads"}, {home.filePath("Loop"), "Screenshots"}}; },
                                [&] { return std::optional(downloads.path()); }, {}, {}, 400});
    ThumbnailCache thumbnails({}, 1.0);
    FileIconCache icons;
    RecentFilesSection section(service, thumbnails, icons);
    section.resize(340, 240);
    service.start();
    ASSERT_TRUE(eventually([&] { return service.files().size() == 3 && thumbnails.version() >= 3; }));
    QCoreApplication::processEvents();

    EXPECT_EQ(section.noticeLabel()->text(), "Screenshots could not be read.");
    int previews = 0;
    for (const QLabel* label : section.findChildren<QLabel*>())
        previews += !label->pixmap().isNull() && label->pixmap().toImage().pixelColor(22, 16) == QColor(70, 130, 180);
    EXPECT_EQ(previews, 1);

    section.adjustSize();
    const QImage image = section.grab().toImage();
    if (const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS"); !folder.isEmpty())
        image.save(folder + QStringLiteral("/recent-files-section.png"));
}
