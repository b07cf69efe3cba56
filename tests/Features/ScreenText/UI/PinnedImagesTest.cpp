#include "Features/ScreenText/PinnedImageLayout.h"
#include "Features/ScreenText/UI/PinnedImages.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"

#include "Support/FileTree.h"
#include "Support/ShownPicture.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Features::ScreenText;

namespace {

QString pinnedImagesTestPicture(const FileTree& files, const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 170));
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(10, 10), size / 2), QColor(250, 200, 60));
    painter.end();
    image.save(files.filePath(name));
    return files.filePath(name);
}

QAction* pinnedImagesTestItem(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

TEST(PinnedImages, PinsCascadeAndTheTwentyFirstClosesTheOldest)
{
    FileTree files;
    const QString picture = pinnedImagesTestPicture(files, "capture.png", {120, 90});
    files.write("text.png", "not a picture");
    Platform::Fake::FakeOwnWindows windowManager;
    PinnedImages pins(windowManager, {});
    EXPECT_EQ(pins.pin(files.filePath("text.png")), nullptr);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRectF available(screen->availableGeometry());
    QList<PinnedImageWindow*> opened;
    for (int index = 0; index < 20; ++index)
        opened.append(pins.pin(picture));
    const QSize size = opened.front()->size();
    EXPECT_EQ(opened[8]->pos(), opened[0]->pos());
    EXPECT_EQ(opened[1]->pos(), opened[0]->pos() + QPoint(24, 24));
    EXPECT_EQ(opened[0]->pos(), PinnedImageLayout::origin(available, QSizeF(size), 0).toPoint());
    EXPECT_EQ(pins.pins().size(), 20);
    // Above the others on every desktop, and kept in proportion when resized.
    QCoreApplication::processEvents();
    const quint64 first = quint64(opened.front()->winId());
    EXPECT_EQ(windowManager.everyDesktop.value(first), Platform::OwnWindows::Layer::above);
    ASSERT_TRUE(windowManager.proportions.contains(first));
    EXPECT_EQ(windowManager.proportions.value(first).aspect, opened.front()->aspect());

    PinnedImageWindow* twentyFirst = pins.pin(picture);
    EXPECT_EQ(pins.pins().size(), 20);
    EXPECT_FALSE(pins.pins().contains(opened.front()));
    EXPECT_EQ(twentyFirst->pos(), opened[0]->pos() + QPoint(3 * 24, 3 * 24));
    EXPECT_EQ(pins.pinnedPaths(), QSet<QString>{picture});

    QMenu* menu = twentyFirst->makeMenu();
    pinnedImagesTestItem(*menu, "Close Every Pin")->trigger();
    EXPECT_TRUE(pins.pins().isEmpty());
    EXPECT_TRUE(pins.pinnedPaths().isEmpty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PinnedImages, TheMenuActsOnThePinnedFileAndOpacityFadesThePicture)
{
    FileTree files;
    const QString picture = pinnedImagesTestPicture(files, "capture.png", {240, 160});
    QStringList copied, texts, annotated, saved;
    PinnedImageWindow::Actions actions;
    actions.copy = [&](const QString& path) { copied.append(path); };
    actions.copyText = [&](const QString& path) { texts.append(path); };
    actions.annotate = [&](const QString& path) { annotated.append(path); };
    actions.save = [&](const QString& path) { saved.append(path); };
    Platform::Fake::FakeOwnWindows windowManager;
    PinnedImages pins(windowManager, actions);
    PinnedImageWindow* pin = pins.pin(picture);
    ASSERT_TRUE(pin);
    EXPECT_TRUE(pin->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(pin->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(pin->windowFlags() & Qt::WindowStaysOnTopHint);

    QMenu* menu = pin->makeMenu();
    QStringList titles;
    for (QAction* action : menu->actions())
        titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(titles, QStringList({"Copy", "Copy Its Text", "Annotate", "Save to the Screenshots Folder", "-", "Opacity",
                                   "-", "Close", "Close Every Pin"}));
    for (const char* item : {"Copy", "Copy Its Text", "Annotate", "Save to the Screenshots Folder"})
        pinnedImagesTestItem(*menu, item)->trigger();
    for (const QStringList* list : {&copied, &texts, &annotated, &saved})
        EXPECT_EQ(*list, QStringList{picture});
    QMenu* opacity = pinnedImagesTestItem(*menu, "Opacity")->menu();
    QStringList levels;
    for (QAction* action : opacity->actions())
        levels.append(action->text());
    EXPECT_EQ(levels, QStringList({"100%", "75%", "50%", "25%"}));

    const QImage before = pin->grab().toImage();
    opacity->actions().at(3)->trigger();
    EXPECT_DOUBLE_EQ(pin->pictureOpacity(), 0.25);
    const QImage after = pin->grab().toImage();
    // The picture fades to a quarter.
    EXPECT_NEAR(after.pixelColor(after.width() / 2, after.height() - 20).alphaF(),
                0.25 * before.pixelColor(before.width() / 2, before.height() - 20).alphaF(), 0.02);

    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(pin, &enter);
    EXPECT_TRUE(pin->closeButton()->isVisibleTo(pin));
    EXPECT_EQ(pin->closeButton()->accessibleName(), "Close the pin");
    shownPicture(*pin, pin->size(), "pinned-image-hover.png");
    pin->closeButton()->click();
    EXPECT_TRUE(pins.pins().isEmpty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PinnedImages, DraggingMovesThePinByThePointersTravel)
{
    FileTree files;
    Platform::Fake::FakeOwnWindows windowManager;
    PinnedImages pins(windowManager, {});
    PinnedImageWindow* pin = pins.pin(pinnedImagesTestPicture(files, "capture.png", {200, 150}));
    ASSERT_TRUE(pin);
    const QPoint start = pin->pos();
    const auto send = [pin](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(local), QPointF(pin->mapToGlobal(local)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(pin, &event);
    };
    send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
    send(QEvent::MouseMove, {50, 35}, Qt::LeftButton);
    EXPECT_EQ(pin->pos(), start + QPoint(30, 15));
    send(QEvent::MouseButtonRelease, {50, 35}, Qt::NoButton);
    // A resize keeps the first proportions.
    pin->resize(400, 100);
    EXPECT_EQ(pin->size(), QSize(400, 300));
}
