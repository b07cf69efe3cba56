#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Shelf/ShelfModel.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/ShelfSettings.h"
#include "Features/Shelf/UI/ShelfPanel.h"
#include "Features/Shelf/UI/ShelfPanelController.h"
#include "Features/Shelf/UI/ShelfTileView.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ImageBytes.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDragEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Features::Shelf;

namespace {

// A panel over a shelf of its own, shown offscreen.
struct ShelfPanelRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakePasteboard pasteboard;
    ShelfService service{folder.path(), defaults.rules()};
    Platform::Fake::FakeOwnWindows ownWindows;
    ShelfPanelController controller{service, defaults, pasteboard, ownWindows};
    QStringList opened;

    ShelfPanel& show()
    {
        controller.model().setActions({.openFile = [this](const QString& path) { opened.append(path); }});
        controller.show();
        return *controller.panel();
    }
    QPoint tileCentre(int row, QPoint offset = {}) const
    {
        ShelfTileView& tiles = controller.panel()->tiles();
        tiles.doItemsLayout();
        const QRect area = tiles.visualRect(tiles.model()->index(row, 0));
        return (offset.isNull() ? area.center() : area.topLeft() + offset);
    }
    bool drop(QMimeData& data)
    {
        ShelfPanel& panel = *controller.panel();
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel, &enter);
        if (!enter.isAccepted())
            return false;
        EXPECT_TRUE(controller.model().isTargeted());
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel, &dropped);
        service.flush();
        EXPECT_FALSE(controller.model().isTargeted());
        return dropped.isAccepted();
    }
};

} // namespace

TEST(ShelfPanel, ShowsTheEmptyStateUntilSomethingIsDroppedOnIt)
{
    ShelfPanelRig rig;
    ShelfPanel& panel = rig.show();
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Shelf"));
    EXPECT_TRUE(panel.showsEmptyState());
    EXPECT_FALSE(panel.countBadge().isVisibleTo(&panel));
    EXPECT_FALSE(panel.clearButton().isEnabled());
    EXPECT_FALSE(panel.shareButton().isEnabled());
    shownPicture(panel, QSize(), QStringLiteral("shelf-empty"));

    QMimeData blank;
    blank.setText(QStringLiteral("  \n "));
    EXPECT_FALSE(rig.drop(blank)) << "an accepted type that decodes to nothing is refused";
    QMimeData other;
    other.setData(QStringLiteral("application/x-other"), "x");
    EXPECT_FALSE(rig.drop(other));

    QMimeData file;
    file.setData(QStringLiteral("text/uri-list"), "file:///home/ann/report.pdf\r\n");
    EXPECT_TRUE(rig.drop(file));
    EXPECT_FALSE(panel.showsEmptyState());
    EXPECT_EQ(panel.countBadge().text(), QStringLiteral("1"));
    EXPECT_EQ(panel.countBadge().accessibleName(), QStringLiteral("1 item"));

    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    QMimeData picture;
    picture.setData(QStringLiteral("image/png"), encodedImage(red, "PNG"));
    EXPECT_TRUE(rig.drop(picture));
    ASSERT_EQ(rig.service.items().size(), 2);
    EXPECT_EQ(rig.service.items().first().title(), QStringLiteral("Image 4 \u00D7 3"));
    EXPECT_EQ(panel.countBadge().accessibleName(), QStringLiteral("2 items"));
}

TEST(ShelfPanel, IsPlacedAtItsFirstShowingOnlyAndHidesWhenEmptiedUnlessPinned)
{
    ShelfPanelRig rig;
    rig.service.add({ShelfIncoming::text("a")});
    ShelfPanel& panel = rig.show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(panel.frameGeometry().right() + 1, area.right() + 1 - ShelfPanelController::edgeInset);
    panel.move(40, 50);
    panel.hide();
    rig.controller.show();
    EXPECT_EQ(panel.pos(), QPoint(40, 50));

    rig.service.clear();
    EXPECT_FALSE(panel.isVisible());
    rig.controller.toggle();
    EXPECT_TRUE(panel.isVisible());
    rig.controller.model().setPinned(true);
    EXPECT_EQ(panel.pinButton().accessibleName(), QStringLiteral("Unpin the shelf"));
    rig.service.add({ShelfIncoming::text("b")});
    rig.service.clear();
    EXPECT_TRUE(panel.isVisible()) << "a pinned shelf stays open and shows the empty state";
    EXPECT_TRUE(panel.showsEmptyState());
    rig.controller.toggle();
    EXPECT_FALSE(panel.isVisible());
}

TEST(ShelfPanel, TilesSelectOpenRemoveAndOfferTheirMenu)
{
    ShelfPanelRig rig;
    const QString file = rig.folder.filePath(QStringLiteral("c.pdf"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    rig.service.add({ShelfIncoming::text("a"), ShelfIncoming::text("b"), ShelfIncoming::file(file)});
    ShelfPanel& panel = rig.show();
    panel.resize(400, 400);
    QCoreApplication::processEvents();
    ShelfTileView& tiles = panel.tiles();
    ShelfModel& model = rig.controller.model();
    const QList<ShelfItem> items = rig.service.items();

    QTest::mouseClick(tiles.viewport(), Qt::LeftButton, Qt::NoModifier, rig.tileCentre(0));
    QTest::mouseClick(tiles.viewport(), Qt::LeftButton, Qt::ShiftModifier, rig.tileCentre(2));
    EXPECT_EQ(model.selection().selected.size(), 3);
    QTest::mouseClick(tiles.viewport(), Qt::LeftButton, Qt::ControlModifier, rig.tileCentre(1));
    EXPECT_EQ(model.selection().selected, (QSet<QUuid>{items.at(0).id, items.at(2).id}));

    std::unique_ptr<QMenu> many(tiles.contextMenu(model.actedOn(items.at(0)), nullptr));
    QStringList titles;
    for (QAction* action : many->actions())
        titles.append(action->text());
    EXPECT_EQ(titles, (QStringList{"Copy 2 Items", QStringLiteral("Share\u2026"), QString(), "Take 2 Off the Shelf"}));
    std::unique_ptr<QMenu> one(tiles.contextMenu({items.at(2)}, nullptr));
    EXPECT_EQ(one->actions().first()->text(), QStringLiteral("Open"));

    QTest::mouseDClick(tiles.viewport(), Qt::LeftButton, Qt::NoModifier, rig.tileCentre(2));
    EXPECT_EQ(rig.opened, QStringList{file});
    QTest::mouseDClick(tiles.viewport(), Qt::LeftButton, Qt::NoModifier, rig.tileCentre(1));
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("b")) << "a text is copied";

    // The remove corner of a selected tile takes the whole selection off.
    model.setSelection(ShelfSelection{{items.at(0).id, items.at(2).id}, items.at(0).id});
    QTest::mouseMove(tiles.viewport(), rig.tileCentre(0, QPoint(5, 5)));
    QTest::mouseClick(tiles.viewport(), Qt::LeftButton, Qt::NoModifier, rig.tileCentre(0, QPoint(5, 5)));
    ASSERT_EQ(rig.service.items().size(), 1);
    EXPECT_EQ(rig.service.items().first().title(), QStringLiteral("b"));
}

TEST(ShelfPanel, ShowsATileForEveryKindWithTheSelectedAndTheVanished)
{
    ShelfPanelRig rig;
    QImage sky(64, 40, QImage::Format_RGB32);
    sky.fill(QColor(80, 140, 220));
    rig.service.add({ShelfIncoming::image(encodedImage(sky, "PNG")), ShelfIncoming::text("https://www.example.org/guide"),
                     ShelfIncoming::text("Shopping list\nmilk\neggs"), ShelfIncoming::file(rig.folder.filePath("report.pdf")),
                     ShelfIncoming::file(rig.folder.filePath("gone.txt"))});
    rig.service.flush();
    ASSERT_TRUE(QFile(rig.folder.filePath("report.pdf")).open(QIODevice::WriteOnly));
    ShelfPanel& panel = rig.show();
    EXPECT_EQ(panel.tiles().model()->rowCount(), 5 - 1) << "the vanished file is taken off as the panel shows";
    QFile::remove(rig.folder.filePath("report.pdf"));
    const QList<ShelfItem> items = rig.service.items();
    rig.controller.model().setSelection(ShelfSelection{{items.at(1).id}, items.at(1).id});
    EXPECT_FALSE(items.at(3).exists()) << "drawn faded";
    EXPECT_EQ(panel.tiles().model()->index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Link, example.org"));
    shownPicture(panel, QSize(420, 300), QStringLiteral("shelf-tiles"));
}
