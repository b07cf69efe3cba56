#include "Features/Storage/UI/FindPageView.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Core/Wallpaper/WallpaperService.h"
#include "Platform/Desktop/Fake/FakeWallpaperBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/FindKeyMonitor.h"
#include "Features/Storage/UI/KindChip.h"
#include "Platform/Search/Fake/FakeMetadataSearch.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"
#include "UI/Kit/PageEmptyState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Features::Storage;
using Core::FoundFile;
using Core::FoundFileKind;

namespace {

const QString viewHome = QStringLiteral("/home/ana");

FoundFile viewFile(const QString& relative, QStringList types, qint64 bytes, int score = 1)
{
    FoundFile file;
    file.url = QUrl::fromLocalFile(viewHome + u'/' + relative);
    file.contentTypes = std::move(types);
    file.bytes = bytes;
    file.score = score;
    file.modified = QDateTime::currentDateTime().addDays(-3);
    return file;
}

class FindPage : public testing::Test {
protected:
    FindPage()
    {
        view.resize(860, 600);
    }

    FindPageView::Services services()
    {
        return {{&index, &clock, viewHome, nullptr, {}, {}, {}}, nullptr, nullptr, nullptr,
                [this](const QUrl& picture) { (void)wallpaper.setOnEveryScreen(picture); },
                [this](const QString& text) { copied = text; }};
    }

    // A search of "report" whose results arrived.
    void showResults(const QList<FoundFile>& files)
    {
        view.model().setText(QStringLiteral("report"));
        view.model().apply(files);
    }

    static QList<FoundFile> documents(int count)
    {
        QList<FoundFile> list;
        for (int i = 0; i < count; ++i)
            list.append(viewFile(QStringLiteral("Documents/report %1.pdf").arg(i), {"application/pdf", "com.adobe.pdf"}, 1000));
        return list;
    }

    Platform::Fake::FakeMetadataSearch index;
    ManualGatheringClock clock;
    CleanupStage stage{CleanupRules(viewHome, {viewHome + QStringLiteral("/Documents")}, {}, {})};
    Platform::Fake::FakeWallpaperBackend desktop;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    QTemporaryDir stateFolder;
    Core::SystemStateRecord record{stateFolder.filePath(QStringLiteral("system-state.json"))};
    Core::WallpaperService wallpaper{desktop, rules, record};
    QString copied;
    FindPageView view{services(), stage};
};

} // namespace

TEST_F(FindPage, ShowsIdleResultsOrNothingFoundFromTheModel)
{
    view.model().setText(QStringLiteral("  "));
    EXPECT_EQ(view.content(), FindPageView::Content::idle);
    EXPECT_FALSE(view.clearButton()->isHidden()) << "a text of spaces still shows the clear button";
    EXPECT_FALSE(view.chips().first()->count().has_value());

    view.model().setText(QStringLiteral("report"));
    clock.advance(FindPageModel::typingDelay);
    EXPECT_EQ(view.content(), FindPageView::Content::results) << "a running search shows the list";
    EXPECT_EQ(view.header()->text(), QStringLiteral("0"));
    EXPECT_TRUE(view.status()->isHidden());

    ASSERT_TRUE(eventually([&] { return !view.model().isSearching(); }));
    EXPECT_EQ(view.content(), FindPageView::Content::nothingFound);
    EXPECT_EQ(view.status()->text(), QStringLiteral("0 results, ") + QString::number(qRound(*view.model().elapsed() * 1000))
                                         + QStringLiteral(" ms"));
    view.model().apply({viewFile(QStringLiteral("report.pdf"), {"application/pdf", "com.adobe.pdf"}, 10)});
    view.model().setKind(FoundFileKind::images);
    EXPECT_EQ(view.content(), FindPageView::Content::nothingFound) << "no image among the results";
    EXPECT_TRUE(view.chips().at(2)->isSelected());
    EXPECT_EQ(view.chips().at(1)->count(), 1);
}

TEST_F(FindPage, SaysWhenTheListIsCutAtFiveHundred)
{
    showResults(documents(1200));
    EXPECT_EQ(view.list()->model()->rowCount(), 500);
    EXPECT_FALSE(view.capNote()->isHidden());
    EXPECT_EQ(view.capNote()->text(),
              QStringLiteral("Showing 500 of ") + QLocale().toString(1200) + QStringLiteral(". Type more of the name to narrow it down."));
    showResults(documents(500));
    EXPECT_TRUE(view.capNote()->isHidden());
}

TEST_F(FindPage, TheContextMenuOffersWallpaperOnlyForPicturesAndStagingOnlyWhereAllowed)
{
    const FoundFile picture = viewFile(QStringLiteral("Pictures/sea.png"), {"image/png", "public.image"}, 10);
    FoundFile drawing = viewFile(QStringLiteral("logo.svg"), {"image/svg+xml", "public.image"}, 10);
    drawing.url = QUrl::fromLocalFile(QStringLiteral("/usr/share/logo.svg"));
    const auto titles = [&](const FoundFile& file) {
        std::unique_ptr<QMenu> menu(view.contextMenu(file, nullptr));
        QStringList list;
        for (QAction* action : menu->actions())
            list.append(action->isSeparator() ? QStringLiteral("-") : action->text() + (action->isEnabled() ? "" : " (off)"));
        return list;
    };
    EXPECT_EQ(titles(picture), (QStringList{"Open", "Show in the file manager", "Preview", "Copy Path",
                                            "Set as Wallpaper", "-", "Add to Cleanup"}));
    EXPECT_EQ(titles(drawing), (QStringList{"Open", "Show in the file manager", "Preview", "Copy Path", "-",
                                            "Add to Cleanup (off)"}))
        << "outside the home folder nothing is offered for removal";
}

TEST_F(FindPage, KeysReachTheModelOnlyWhileThePageIsShownAndForItsOwnWindow)
{
    showResults(documents(3));
    view.show();
    ASSERT_TRUE(view.keys().isInstalled());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(view.field(), &down);
    EXPECT_EQ(view.model().selection(), view.model().shown().at(1).url.path());

    QDialog other;
    QKeyEvent elsewhere(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&other, &elsewhere);
    EXPECT_EQ(view.model().selection(), view.model().shown().at(1).url.path());

    view.hide();
    EXPECT_FALSE(view.keys().isInstalled());
    QApplication::sendEvent(view.field(), &down);
    EXPECT_EQ(view.model().selection(), view.model().shown().at(1).url.path());
}

TEST_F(FindPage, PutsTheMenusOnASecondLineWhenThePageIsNarrow)
{
    view.show();
    view.resize(1000, 600);
    EXPECT_TRUE(view.menusBesideChips());
    view.resize(540, 600);
    EXPECT_FALSE(view.menusBesideChips());
}

TEST_F(FindPage, TheClearButtonEmptiesTheFieldAndReturnsToIdle)
{
    view.show();
    view.activateWindow();
    showResults(documents(2));
    view.clearButton()->click();
    EXPECT_EQ(view.field()->text(), QString());
    EXPECT_EQ(view.content(), FindPageView::Content::idle);
    EXPECT_TRUE(view.clearButton()->isHidden());
}

TEST_F(FindPage, RendersResultsForScreenshots)
{
    QList<FoundFile> files = documents(6);
    files.append(viewFile(QStringLiteral("Pictures/Holiday/report-cover.png"), {"image/png", "public.image"}, 2'400'000, 1));
    files.append(viewFile(QStringLiteral("Projects/site/report.ts"), {"text/x-typescript", "public.text", "public.source-code"}, 5300, 0));
    FoundFile folder = viewFile(QStringLiteral("Work/Reports"), {"inode/directory", "public.folder"}, 0, 1);
    folder.bytes.reset();
    files.append(folder);
    // Through the index, so the searched term is marked and the status shows.
    QList<Platform::MetadataItem> items;
    for (const FoundFile& file : files)
        items.append({file.url.path(), file.bytes, file.modified, std::nullopt, file.contentTypes});
    index.setBatches({items});
    view.resize(1000, 600);
    view.show();
    view.model().setText(QStringLiteral("report"));
    clock.advance(FindPageModel::typingDelay);
    ASSERT_TRUE(eventually([&] { return !view.model().isSearching(); }));
    view.model().setSelection(view.model().shown().at(1).url.path());
    shownPicture(view, QSize(), QStringLiteral("find-results.png"));
}

// A search the index cannot answer at all says why and what to do, not that
// nothing is called that.
TEST_F(FindPage, AnIndexThatCannotBeSearchedSaysWhyAndWhatToDo)
{
    const QString sentence = QStringLiteral("There is no index of file names yet: run \u201Csudo updatedb\u201D.");
    index.setUnavailable(sentence);
    view.show();
    view.model().setText(QStringLiteral("invoice"));
    clock.advance(FindPageModel::typingDelay);
    ASSERT_TRUE(eventually([&] { return !view.model().isSearching(); }));
    EXPECT_EQ(view.content(), FindPageView::Content::noIndex);
    const auto* state = view.findChild<UI::PageEmptyState*>(QStringLiteral("noIndex"));
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->isVisible());
    EXPECT_EQ(state->message(), sentence);
    for (const QLabel* label : view.findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().contains(QStringLiteral("results")))
            << "no count above a search that never ran: " << label->text().toStdString();

    index.setUnavailable(QString());
    view.model().setText(QStringLiteral("invoices"));
    clock.advance(FindPageModel::typingDelay);
    ASSERT_TRUE(eventually([&] { return !view.model().isSearching(); }));
    EXPECT_EQ(view.content(), FindPageView::Content::nothingFound) << "an index that answers finds nothing by that name";
}
