#include "Features/WindowSwitcher/UI/DockPreviewView.h"

#include "Features/WindowSwitcher/UI/DockPreviewCard.h"
#include "Features/WindowSwitcher/UI/DockPreviewRow.h"
#include "Support/ShownPicture.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;

namespace {

DockPreview mailPreview(DockEdge edge)
{
    return {{200, QStringLiteral("mail"), QStringLiteral("Mail"), false},
            {{200, 0, QStringLiteral("Inbox"), false, QRectF(0, 0, 800, 600)},
             {200, 1, QStringLiteral("Drafts"), true, QRectF(0, 0, 800, 600)},
             {200, 2, QString(), false, QRectF(0, 0, 800, 600)}},
            QRect(100, 764, 32, 32),
            edge};
}

QImage redPicture()
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(220, 30, 30));
    return picture;
}

void click(QWidget& widget, Qt::MouseButton button, QPointF pressAt, QPointF releaseAt)
{
    QMouseEvent press(QEvent::MouseButtonPress, pressAt, widget.mapToGlobal(pressAt), button, button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, releaseAt, widget.mapToGlobal(releaseAt), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

} // namespace

TEST(DockPreviewView, CardsRunAlongTheTaskBarWithTheirPicturesOrTheAppsIcon)
{
    const QHash<QString, QImage> pictures{{QStringLiteral("200.0"), redPicture()}};
    DockPreviewView along(mailPreview(DockEdge::bottom), pictures, true, {}, {});
    DockPreviewView beside(mailPreview(DockEdge::left), pictures, true, {}, {});
    along.adjustSize();
    beside.adjustSize();
    EXPECT_GT(along.width(), 3 * DockPreviewCard::wellSize.width());
    EXPECT_LT(along.height(), 2 * DockPreviewCard::wellSize.height());
    EXPECT_GT(beside.height(), 3 * DockPreviewCard::wellSize.height());
    EXPECT_LT(beside.width(), 2 * DockPreviewCard::wellSize.width());
    EXPECT_EQ(along.accessibleName(), QStringLiteral("Mail windows"));

    // The picture fills its well; the others hold the icon, not red.
    along.show();
    QCoreApplication::processEvents();
    const QImage shot = along.grab().toImage();
    const QList<DockPreviewEntry*> cards = along.entries();
    ASSERT_EQ(cards.size(), 3);
    const auto wellCentre = [&](DockPreviewEntry* card) {
        return card->mapTo(&along, QPoint(6 + DockPreviewCard::wellSize.width() / 2, 6 + 20));
    };
    const QColor pictured = shot.pixelColor(wellCentre(cards.at(0)) * shot.devicePixelRatio());
    EXPECT_GT(pictured.red(), 180);
    EXPECT_LT(pictured.green(), 80);
    EXPECT_NE(shot.pixelColor(wellCentre(cards.at(1)) * shot.devicePixelRatio()), pictured);
    EXPECT_TRUE(static_cast<DockPreviewCard*>(cards.at(0))->hasPicture());
    EXPECT_FALSE(static_cast<DockPreviewCard*>(cards.at(1))->hasPicture());
    shownPicture(along, along.size(), QStringLiteral("dock-preview-cards.png"));
}

TEST(DockPreviewView, RowsAreNamedAndCloseOnlyByTheirControlOrAMiddleClickInside)
{
    QList<QString> raised;
    QList<QString> closed;
    DockPreviewView view(
        mailPreview(DockEdge::bottom), {}, false, [&](const SwitcherWindow& w) { raised.append(w.itemID()); },
        [&](const SwitcherWindow& w) { closed.append(w.itemID()); });
    view.adjustSize();
    view.show();
    QCoreApplication::processEvents();
    const QList<DockPreviewEntry*> rows = view.entries();
    ASSERT_EQ(rows.size(), 3);
    QStringList labels;
    for (DockPreviewEntry* row : rows) {
        EXPECT_EQ(row->width(), DockPreviewView::rowsWidth);
        EXPECT_EQ(row->height(), DockPreviewRow::height);
        labels.append(row->accessibleName());
    }
    EXPECT_EQ(labels, (QStringList{"Inbox", "Drafts, minimised", "Mail"}));
    EXPECT_GT(view.height(), 3 * DockPreviewRow::height);

    DockPreviewEntry& inbox = *rows.at(0);
    EXPECT_FALSE(inbox.closeButton()->isVisible()) << "hidden until hovered";
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), inbox.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&inbox, &enter);
    EXPECT_TRUE(inbox.closeButton()->isVisible());
    const QImage hovered = inbox.grab().toImage();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&inbox, &leave);
    EXPECT_FALSE(inbox.closeButton()->isVisible());
    EXPECT_NE(inbox.grab().toImage(), hovered) << "the hover fill and control are drawn";

    click(inbox, Qt::MiddleButton, {20, 10}, {400, 10});
    EXPECT_TRUE(closed.isEmpty()) << "released outside";
    click(inbox, Qt::BackButton, {20, 10}, {20, 10});
    EXPECT_TRUE(closed.isEmpty()) << "other buttons do nothing";
    click(inbox, Qt::MiddleButton, {20, 10}, {24, 12});
    EXPECT_EQ(closed, QList<QString>{"200.0"});
    click(*rows.at(1), Qt::LeftButton, {100, 10}, {100, 10});
    EXPECT_EQ(raised, QList<QString>{"200.1"});
    rows.at(2)->closeButton()->click();
    EXPECT_EQ(closed, (QList<QString>{"200.0", "200.2"}));

    QAccessibleInterface* drafts = QAccessible::queryAccessibleInterface(rows.at(1));
    ASSERT_TRUE(drafts && drafts->actionInterface());
    EXPECT_EQ(drafts->role(), QAccessible::Button);
    EXPECT_EQ(drafts->text(QAccessible::Name), "Drafts, minimised");
    EXPECT_EQ(drafts->childCount(), 0) << "the close control is not an element of its own";
    EXPECT_EQ(drafts->actionInterface()->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), "Close window"}));
    drafts->actionInterface()->doAction(QStringLiteral("Close window"));
    EXPECT_EQ(closed, (QList<QString>{"200.0", "200.2", "200.1"}));
    drafts->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(raised, (QList<QString>{"200.1", "200.1"}));
    shownPicture(view, view.size(), QStringLiteral("dock-preview-rows.png"));
}
