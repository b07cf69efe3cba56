#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/Eventually.h"
#include "UI/Overlays/PermissionOffer.h"
#include "UI/Overlays/PermissionOfferView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using Platform::Fake::FakePermissionProbe;

TEST(PermissionOffer, ANewOfferReplacesTheOldOneAndStaysItsFullTime)
{
    FakePermissionProbe probe;
    UI::PermissionOffer offer(probe);
    offer.show("Tessary needs permission to control Finder for this.", Core::PrivacyPane::automation);
    QPointer<UI::PermissionOfferView> first = offer.panel();
    ASSERT_TRUE(first);

    offer.show("Paste needs Accessibility permission.", Core::PrivacyPane::accessibility);
    UI::PermissionOfferView* second = offer.panel();
    ASSERT_NE(second, first.data());
    EXPECT_TRUE(!first || !first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->findChild<QLabel*>("sentence")->text(), "Paste needs Accessibility permission.");
    EXPECT_EQ(second->openButton()->text(), "Open Accessibility Settings");
    EXPECT_EQ(second->dismissButton()->text(), "Not Now");
    EXPECT_TRUE(offer.hideTimer().isActive());
    EXPECT_GT(offer.hideTimer().remainingTime(), 19000);

    // 16 from the right, 12 below the top of the usable area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(second->geometry().right(), area.right() - 16);
    EXPECT_EQ(second->y(), area.y() + 12);
    EXPECT_TRUE(second->testAttribute(Qt::WA_ShowWithoutActivating));

    // The timer ends it.
    QMetaObject::invokeMethod(const_cast<QTimer*>(&offer.hideTimer()), "timeout", Qt::DirectConnection);
    EXPECT_EQ(offer.panel(), nullptr);
}

TEST(PermissionOffer, KeepsItsWidthAndGrowsForALongSentence)
{
    FakePermissionProbe probe;
    UI::PermissionOffer offer(probe);
    offer.show("Short.", Core::PrivacyPane::contacts);
    const QSize shortSize = offer.panel()->size();
    offer.show(QString("A sentence that goes on and on. ").repeated(12), Core::PrivacyPane::contacts);
    const QSize longSize = offer.panel()->size();
    EXPECT_EQ(shortSize.width(), 360);
    EXPECT_EQ(longSize.width(), 360);
    EXPECT_GT(longSize.height(), shortSize.height());
}

TEST(PermissionOffer, ThePaneButtonClosesThePanelBeforeThePageOpens)
{
    FakePermissionProbe probe;
    UI::PermissionOffer offer(probe);
    offer.show("Tessary needs permission to control Finder to move files.", Core::PrivacyPane::automation);
    offer.panel()->openButton()->click();
    EXPECT_EQ(offer.panel(), nullptr);
    EXPECT_EQ(probe.openedAddresses,
              QList<QUrl>({QUrl("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation")}));

    offer.show("Again.", Core::PrivacyPane::automation);
    offer.panel()->dismissButton()->click();
    EXPECT_EQ(offer.panel(), nullptr);
    EXPECT_EQ(probe.openedAddresses.size(), 1);
}

TEST(PermissionOffer, SaysSoWhereNoSettingsPageCanOpen)
{
    FakePermissionProbe probe;
    probe.settingsUnavailable = QStringLiteral("Linux has no settings page for this permission, so nothing was opened.");
    UI::PermissionOffer offer(probe);
    offer.show("Tessary needs permission to control Finder for this.", Core::PrivacyPane::automation);
    offer.panel()->openButton()->click();
    ASSERT_NE(offer.panel(), nullptr);
    EXPECT_EQ(offer.panel()->findChild<QLabel*>("sentence")->text(), *probe.settingsUnavailable);
    EXPECT_EQ(offer.panel()->openButton(), nullptr);
    EXPECT_TRUE(offer.hideTimer().isActive());
}
