#include "Core/Settings/SettingsRules.h"
#include "Core/Thumbnails/ThumbnailCache.h"
#include "Core/Thumbnails/DesktopThumbnails.h"
#include "Features/RecentFiles/DownloadsMonitor.h"
#include "Features/RecentFiles/FileIconCache.h"
#include "Features/RecentFiles/RecentFilesSectionModel.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Features/RecentFiles/ScreenCaptureMarker.h"
#include "Features/RecentFiles/UI/RecentFilesSection.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Storage/Fake/FakeFileOpeners.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/ScreenshotPair.h"
#include "Support/ScopedEnvironment.h"
#include "UI/Panel/DraggableRow.h"

#include <QAbstractButton>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Features::RecentFiles;

namespace {

// The person's Downloads and a second watched folder the system will not
// let the application read, in one temporary home whose data folder holds
// the Trash.
struct RecentFilesRig {
    FileTree home;
    ScopedEnvironment environment;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    Platform::Fake::FakeFileOpeners openers;
    ScreenCaptureMarker marker{[](const QString&, const char*) { return false; }};
    RecentFilesService service{rules, openers, marker,
                               {[this] {
                                    return QList<WatchedFolder>{{downloads(), "Downloads"}, {home.filePath("Loop"), "Desktop"}};
                                },
                                [this] { return std::optional(downloads()); }, {}, {}, 50}};
    Core::ThumbnailCache thumbnails{[](const QString& path, const QDateTime& modifiedAt, QSize pixels) {
                                         return Core::DesktopThumbnails::thumbnail(path, modifiedAt, pixels);
                                     },
                                     Core::DesktopThumbnails::cacheLimit, Core::ThumbnailCache::Emptying::wholeAtLimit, 1.0};
    FileIconCache icons;
    DownloadsMonitor monitor{[this] { return QStringList{downloads()}; }};
    QStringList revealed;
    QString chosenFolder;
    std::optional<QString> extraFolder;
    int chooserAsked = 0;

    RecentFilesRig()
    {
        home.write("Downloads/.keep", "");
        home.write("data/.keep", "");
        home.link("Loop", home.filePath("Loop"));
        // The Trash of the home on the files' own mount.
        environment.set("HOME", QFile::encodeName(home.path()));
        environment.set("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    }
    QString downloads() const { return home.filePath("Downloads"); }

    std::unique_ptr<RecentFilesSection> section()
    {
        RecentFilesSection::Ways ways;
        ways.reveal = [this](const QString& path) { revealed.append(path); };
        ways.downloads.reveal = ways.reveal;
        ways.downloads.chooseFolder = [this] {
            ++chooserAsked;
            return chosenFolder;
        };
        ways.downloads.extraFolder = [this] { return extraFolder; };
        ways.downloads.setExtraFolder = [this](const std::optional<QString>& folder) { extraFolder = folder; };
        return std::make_unique<RecentFilesSection>(service, thumbnails, icons, monitor, ways);
    }
    bool scanned(qsizetype files)
    {
        return eventually([&] { return service.files().size() == files; });
    }
};

// Takes what a drag offers, as another application's window would.
class DropTarget : public QWidget {
public:
    DropTarget() { setAcceptDrops(true); }
    QList<QUrl> dropped;

    void take(QDropEvent& drop) { dropEvent(&drop); }

protected:
    void dropEvent(QDropEvent* event) override
    {
        dropped = event->mimeData()->urls();
        event->acceptProposedAction();
    }
};

QList<QUrl> dropOn(DropTarget& target, const UI::DraggableRow& row)
{
    target.dropped.clear();
    const std::unique_ptr<QMimeData> data(row.makeDragData());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    target.take(drop);
    return target.dropped;
}

} // namespace

TEST(RecentFilesSection, UnreadableFoldersAreNamedAndTheFilterBarClearsInOneStep)
{
    RecentFilesRig rig;
    rig.service.start();
    auto section = rig.section();
    ASSERT_TRUE(eventually([&] { return !rig.service.deniedFolders().isEmpty(); }));
    EXPECT_FALSE(section->deniedCard()->isHidden());
    EXPECT_EQ(section->deniedLabel()->text(), "The system is not letting Tessary read Desktop");
    EXPECT_EQ(section->emptyLabel()->text(), "Nothing Tessary can see");
    EXPECT_TRUE(section->clearButton()->isHidden());

    rig.home.write("Downloads/notes.txt", "n");
    ASSERT_TRUE(rig.scanned(1));
    RecentFileFilter filter;
    filter.age = RecentFileAge::yesterday;
    rig.service.setFilter(filter);
    EXPECT_EQ(section->emptyLabel()->text(), "1 hidden by the filter");
    EXPECT_FALSE(section->clearButton()->isHidden());
    EXPECT_EQ(section->ageMenuButton()->text(), "Yesterday");
    section->clearButton()->click();
    EXPECT_EQ(rig.service.filter(), RecentFileFilter{});
    EXPECT_TRUE(section->clearButton()->isHidden());
    EXPECT_EQ(section->rows().size(), 1);
}

// Rename keeps the extension, a refusal shows in the error line, the Trash is
// the freedesktop one of the data folder, and a row drops as its file URI.
TEST(RecentFilesSection, RenameTrashAndDragWorkOnRealFiles)
{
    RecentFilesRig rig;
    rig.home.write("Downloads/Report 2024.png", "png");
    rig.home.write("Downloads/Old.txt", "old");
    rig.service.start();
    auto section = rig.section();
    ASSERT_TRUE(rig.scanned(2));

    const RecentFile report = *std::find_if(rig.service.files().cbegin(), rig.service.files().cend(),
                                            [](const RecentFile& file) { return file.name == "Report 2024.png"; });
    DropTarget target;
    const qsizetype reportRow = rig.service.files().indexOf(report);
    EXPECT_EQ(dropOn(target, *section->rows()[reportRow]), QList<QUrl>{QUrl::fromLocalFile(report.url)});
    EXPECT_TRUE(QUrl::fromLocalFile(report.url).toString().startsWith("file:///"));

    RecentFilesSectionModel& model = section->model();
    model.beginRename(report);
    ASSERT_NE(section->renameDialog(), nullptr);
    EXPECT_EQ(section->renameDialog()->findChild<QLineEdit*>()->text(), "Report 2024");
    section->renameDialog()->findChild<QLineEdit*>()->setText("Plan");
    model.confirmRename();
    EXPECT_TRUE(QFile::exists(rig.home.filePath("Downloads/Plan.png")));
    EXPECT_FALSE(QFile::exists(report.url));
    EXPECT_TRUE(section->errorLabel()->isHidden());

    const auto planIn = [&] {
        return std::find_if(rig.service.files().cbegin(), rig.service.files().cend(),
                            [](const RecentFile& file) { return file.name == "Plan.png"; });
    };
    ASSERT_TRUE(eventually([&] { return rig.service.files().size() == 2 && planIn() != rig.service.files().cend(); }));
    const RecentFile plan = *planIn();
    model.beginRename(plan);
    model.setNewName("bad/name");
    model.confirmRename();
    EXPECT_EQ(section->errorLabel()->text(), "That name cannot be used.");
    EXPECT_FALSE(section->errorLabel()->isHidden());
    EXPECT_EQ(model.renaming(), std::nullopt);

    model.beginTrash(plan);
    ASSERT_NE(section->trashConfirmation(), nullptr);
    EXPECT_EQ(section->trashConfirmation()->text(), "Move Plan.png to the Trash?");
    model.confirmTrash();
    EXPECT_FALSE(QFile::exists(plan.url));
    EXPECT_TRUE(QFile::exists(rig.home.filePath("data/Trash/files/Plan.png")));
    EXPECT_TRUE(QFile::exists(rig.home.filePath("data/Trash/info/Plan.png.trashinfo")));
    EXPECT_TRUE(section->errorLabel()->isHidden());
}

// A browser's growing partial file shows in progress; renamed to its final
// name it shows finished and can be dragged out.
TEST(RecentFilesSection, ADownloadShowsInProgressThenFinished)
{
    RecentFilesRig rig;
    rig.service.start();
    auto section = rig.section();
    section->resize(360, 500);
    rig.monitor.start();
    rig.home.write("Downloads/movie.mp4.crdownload", QByteArray(4096, 'x'));
    ASSERT_TRUE(eventually([&] { return rig.monitor.items().size() == 1; }));
    EXPECT_FALSE(section->downloadsCard()->isHidden());
    ASSERT_EQ(section->downloadsCard()->rows().size(), 1);
    EXPECT_TRUE(rig.monitor.items().first().name == "movie.mp4");
    DropTarget target;
    EXPECT_TRUE(dropOn(target, *section->downloadsCard()->rows().first()).isEmpty());
    {
        QFile grow(rig.home.filePath("Downloads/movie.mp4.crdownload"));
        ASSERT_TRUE(grow.open(QIODevice::Append));
        grow.write(QByteArray(4096, 'y'));
    }
    ASSERT_TRUE(eventually([&] { return rig.monitor.items().value(0).bytes == 8192; }));

    ASSERT_TRUE(QFile::rename(rig.home.filePath("Downloads/movie.mp4.crdownload"), rig.home.filePath("Downloads/movie.mp4")));
    ASSERT_TRUE(eventually([&] { return !rig.monitor.items().isEmpty() && rig.monitor.items().first().isFinished(); }));
    ASSERT_EQ(section->downloadsCard()->rows().size(), 1);
    UI::DraggableRow* finished = section->downloadsCard()->rows().first();
    EXPECT_EQ(dropOn(target, *finished), QList<QUrl>{QUrl::fromLocalFile(rig.home.filePath("Downloads/movie.mp4"))});
    finished->setFocus();
    if (const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS"); !folder.isEmpty()) {
        RecentFileFilter filter;
        filter.kinds = {RecentFileKind::download};
        rig.service.setFilter(filter);
        rig.service.refresh();
        eventually([&] { return !rig.service.files().isEmpty(); });
        section->model().beginRename(rig.service.files().first());
        saveScreenshotPair(*section, *section->renameDialog(), QStringLiteral("recent-files-section.png"));
    }

    rig.monitor.stop();
    EXPECT_TRUE(section->downloadsCard()->isHidden());
}

TEST(RecentFilesSection, TheFolderMenuAddsAFolderOrGoesBackToDownloadsAlone)
{
    RecentFilesRig rig;
    auto section = rig.section();
    DownloadsInProgressCard* card = section->downloadsCard();
    EXPECT_EQ(card->folderMenuItems(), QStringList{"Choose Another Folder…"});
    card->chooseFolder();
    EXPECT_EQ(rig.chooserAsked, 1);
    EXPECT_EQ(rig.extraFolder, std::nullopt);
    EXPECT_FALSE(rig.monitor.isRunning());

    rig.chosenFolder = rig.home.filePath("Elsewhere");
    card->chooseFolder();
    EXPECT_EQ(rig.extraFolder, rig.home.filePath("Elsewhere"));
    EXPECT_EQ(card->folderMenuItems(), (QStringList{"Choose Another Folder…", "Watch Downloads Only"}));
    card->watchDownloadsOnly();
    EXPECT_EQ(rig.extraFolder, std::nullopt);
    EXPECT_EQ(card->folderMenuItems(), QStringList{"Choose Another Folder…"});
}

// Polling follows the window: shown, the monitor runs; hidden, it stops and
// its downloads go.
TEST(RecentFilesSection, TheDownloadsArePolledOnlyWhileTheWindowIsShown)
{
    RecentFilesRig rig;
    auto section = rig.section();
    EXPECT_FALSE(rig.monitor.isRunning());
    section->show();
    ASSERT_TRUE(eventually([&] { return rig.monitor.isRunning(); }));
    section->hide();
    ASSERT_TRUE(eventually([&] { return !rig.monitor.isRunning(); }));
    EXPECT_TRUE(rig.monitor.items().isEmpty());
}
