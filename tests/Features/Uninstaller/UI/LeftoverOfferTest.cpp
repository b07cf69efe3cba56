#include "Features/Uninstaller/UI/LeftoverOffer.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/Uninstaller/LeftoverOfferText.h"
#include "Features/Uninstaller/UI/LeftoverReviewWindow.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Storage/Fake/FakeTrash.h"
#include "UI/Kit/NonActivatingPanel.h"

#include "Features/Uninstaller/UninstallerFixtureHome.h"
#include "Support/ShownPicture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Features::Uninstaller;

TEST(LeftoverOfferText, CountsItemsAndSaysWhereTheyGo)
{
    const QString tail = QStringLiteral(". You choose what goes, and it goes to the Trash.");
    EXPECT_EQ(LeftoverOfferText::summary(1, 2048), QStringLiteral("1 item in your home folder, ") + Base::ByteFormatting::size(2048) + tail);
    EXPECT_EQ(LeftoverOfferText::summary(3, 12'000'000), QStringLiteral("3 items in your home folder, 12 MB") + tail);
    EXPECT_EQ(LeftoverOfferText::summary(2, -5), QStringLiteral("2 items in your home folder, 0 B") + tail);
    EXPECT_EQ(LeftoverOfferText::title(QStringLiteral("Editor")), QStringLiteral("Remove what Editor left behind?"));
}

TEST(LeftoverOffer, ANewerOfferReplacesTheOldAndReviewRunsOnce)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    LeftoverOffer offer{ownWindows};
    int reviews = 0;
    const InstalledApp first = UninstallerFixtureHome::appAt(QStringLiteral("org.example.A"), QStringLiteral("<b>A</b>"), QStringLiteral("/gone/A.AppImage"));
    offer.show(first, 2, 1000, [&reviews] { ++reviews; });
    QPointer<UI::NonActivatingPanel> firstPanel = offer.panel();
    ASSERT_TRUE(firstPanel);
    EXPECT_EQ(firstPanel->width(), LeftoverOffer::width);
    const QList<QLabel*> labels = firstPanel->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* label) {
        return label->text() == QStringLiteral("Remove what <b>A</b> left behind?") && label->textFormat() == Qt::PlainText;
    })) << "the name is shown as it is written";

    offer.show(UninstallerFixtureHome::appAt(QStringLiteral("org.example.B"), QStringLiteral("B"), QStringLiteral("/gone/B.AppImage")), 1, 10,
        [&reviews] { reviews += 10; });
    EXPECT_TRUE(!firstPanel || !firstPanel->isVisible()) << "the first offer is off screen at once";
    ASSERT_TRUE(offer.panel());
    EXPECT_TRUE(offer.panel()->isVisible());
    shownPicture(*offer.panel(), offer.panel()->size(), QStringLiteral("leftover-offer.png"));
    offer.reviewButton()->click();
    EXPECT_EQ(reviews, 10);
    EXPECT_FALSE(offer.panel());

    offer.show(first, 2, 1000, [&reviews] { ++reviews; });
    offer.notNowButton()->click();
    EXPECT_FALSE(offer.panel());
    EXPECT_EQ(reviews, 10) << "Not Now reviews nothing";
}

TEST(LeftoverReviewWindow, OneWindowEachReviewFresh)
{
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeAppQuit quit;
    Platform::Fake::FakeTrash trash;
    UninstallerService service({[] { return QList<InstalledApp>{}; }, [](const InstalledApp&) { return QList<AppLeftover>{}; }, {}, running, quit, trash});
    LeftoverReviewWindow window({});
    window.show(service);
    QWidget* shown = window.window();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Leftovers"));
    QPointer<UninstallReviewView> first = window.review();
    window.show(service);
    EXPECT_EQ(window.window(), shown) << "the same window comes back";
    EXPECT_FALSE(first) << "with a review of its own";
    QTest::keyClick(window.review(), Qt::Key_Escape);
    EXPECT_FALSE(shown->isVisible()) << "closing only hides it";
}
