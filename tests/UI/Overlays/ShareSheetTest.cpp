#include "Platform/Desktop/Fake/FakeFileSharing.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Support/QtPrinters.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/HUDPanel.h"
#include "UI/Overlays/ShareSheet.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <gtest/gtest.h>

using Platform::Fake::FakeFileSharing;

TEST(ShareSheet, OffersTheServicesInOnePickerAboveTheMiddleOfTheScreen)
{
    FakeFileSharing sharing;
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows};
    UI::ShareSheet sheet(sharing, hud);

    sheet.show({});
    EXPECT_EQ(sheet.picker(), nullptr);

    sheet.show({"/home/a/one.pdf"});
    QPointer<QMenu> first = sheet.picker();
    ASSERT_TRUE(first);
    // An empty list keeps the picker there is.
    sheet.show({});
    EXPECT_EQ(sheet.picker(), first.data());

    sheet.show({"/home/a/one.pdf", "/home/a/two.pdf"});
    QMenu* second = sheet.picker();
    ASSERT_TRUE(second);
    EXPECT_TRUE(!first || !first->isVisible());
    EXPECT_TRUE(second->isVisible());

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(UI::ShareSheet::anchor(QRect(0, 0, 1000, 800)), QPoint(500, 272));
    EXPECT_NEAR(second->geometry().center().x(), area.center().x(), 2);
    EXPECT_LT(second->y(), area.center().y());

    ASSERT_EQ(second->actions().size(), 1);
    EXPECT_EQ(second->actions().first()->text(), "Email");
    second->actions().first()->trigger();
    ASSERT_EQ(sharing.shared.size(), 1);
    EXPECT_EQ(sharing.shared.first().first, "email");
    EXPECT_EQ(sharing.shared.first().second, QStringList({"/home/a/one.pdf", "/home/a/two.pdf"}));
    EXPECT_EQ(hud.panel(), nullptr);
}

TEST(ShareSheet, SaysWhyWhenThereIsNothingToShareWithOrSharingFails)
{
    FakeFileSharing sharing;
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows};
    UI::ShareSheet sheet(sharing, hud);
    sharing.failure = QStringLiteral("The e-mail program could not be started.");
    sheet.show({"/home/a/one.pdf"});
    sheet.picker()->actions().first()->trigger();
    ASSERT_TRUE(hud.panel());
    EXPECT_EQ(static_cast<UI::HUDPanel*>(hud.panel())->text(), "The e-mail program could not be started.");

    sharing.offered.clear();
    sheet.show({"/home/a/one.pdf"});
    EXPECT_EQ(sheet.picker(), nullptr);
    EXPECT_EQ(static_cast<UI::HUDPanel*>(hud.panel())->text(), "Nothing to share with.");
}
