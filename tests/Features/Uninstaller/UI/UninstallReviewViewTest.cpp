#include "Features/Uninstaller/UI/UninstallReviewView.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Storage/Fake/FakeTrash.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "Features/Uninstaller/UninstallerFixtureHome.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

using namespace Features::Uninstaller;

namespace {

bool showsText(const QWidget& widget, const QString& text)
{
    const QList<QLabel*> labels = widget.findChildren<QLabel*>();
    return std::any_of(labels.cbegin(), labels.cend(), [&text](const QLabel* label) { return label->text() == text; });
}

QPushButton* buttonTitled(const QWidget& widget, const QString& title)
{
    for (QPushButton* button : widget.findChildren<QPushButton*>()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

} // namespace

TEST(UninstallReviewView, StartsWithEverythingButContainersTickedAndWordsTheFooter)
{
    const InstalledApp app = UninstallerFixtureHome::appAt(QStringLiteral("org.example.A"), QStringLiteral("Aardvark"), QStringLiteral("/home/p/A.AppImage"));
    QList<AppLeftover> items{AppLeftover::at(QStringLiteral("/home/p/.var/app/org.example.A"), AppLeftover::Kind::container)};
    items[0].bytes = 2048;
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeAppQuit quit;
    Platform::Fake::FakeTrash trash;
    UninstallerService service({[] { return QList<InstalledApp>{}; }, [&items](const InstalledApp&) { return items; }, {}, running, quit, trash});
    int closes = 0;
    UninstallReviewView view(service, {{}, [&closes] { ++closes; }, [](const QString&, QWidget*) { return false; }, {}});

    EXPECT_TRUE(showsText(view, QStringLiteral("Choose an app")));
    EXPECT_FALSE(view.moveButton());

    service.select(app, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.leftovers().isEmpty(); }, 5000));
    EXPECT_TRUE(view.ticks().chosen().isEmpty()) << "a container starts unticked";
    EXPECT_EQ(view.moveButton()->text(), QStringLiteral("Move 0 to Trash"));
    EXPECT_FALSE(view.moveButton()->isEnabled());
    EXPECT_TRUE(showsText(view, QStringLiteral("Total ") + Base::ByteFormatting::size(2048)));

    buttonTitled(view, QStringLiteral("Select All"))->click();
    EXPECT_EQ(view.moveButton()->text(), QStringLiteral("Move All to Trash"));
    EXPECT_TRUE(view.moveButton()->isEnabled());
    view.moveButton()->click();
    EXPECT_EQ(service.leftovers().size(), 1) << "a cancelled confirmation moves nothing";

    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}

TEST(UninstallReviewView, ListsWhatGoesWithAnAppImageBesideItAndLeavesALastPartMatchUnticked)
{
    InstalledApp app = UninstallerFixtureHome::appAt(QStringLiteral("org.example.Shots"), QStringLiteral("Shots"),
        QStringLiteral("/home/p/Applications/Shots.AppImage"));
    app.owner = AppOwner::appImage;
    QList<AppLeftover> items{AppLeftover::at(app.path, AppLeftover::Kind::application),
        AppLeftover::at(QStringLiteral("/home/p/.local/share/applications/appimagekit-shots.desktop"), AppLeftover::Kind::menuEntry),
        AppLeftover::at(QStringLiteral("/home/p/.local/share/icons/hicolor/256x256/apps/shots.png"), AppLeftover::Kind::icon),
        AppLeftover::at(QStringLiteral("/home/p/.cache/org.example.Shots"), AppLeftover::Kind::cache),
        AppLeftover::at(QStringLiteral("/home/p/.config/Shots"), AppLeftover::Kind::preferences)};
    for (AppLeftover& item : items)
        item.bytes = 4096;
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeAppQuit quit;
    Platform::Fake::FakeTrash trash;
    UninstallerService service({[] { return QList<InstalledApp>{}; }, [&items](const InstalledApp&) { return items; }, {}, running, quit, trash});
    QString asked;
    UninstallReviewView view(service, {{}, {}, [&asked](const QString& title, QWidget*) {
        asked = title;
        return false;
    }, {}});
    service.select(app, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.leftovers().isEmpty(); }, 5000));
    for (const char* label : {"Application", "Menu entry", "Icon", "Cache", "Preferences"})
        EXPECT_TRUE(showsText(view, QString::fromLatin1(label))) << label;
    EXPECT_EQ(view.ticks().chosen().size(), 4) << "all but the folder found by the last part alone";
    EXPECT_FALSE(view.ticks().isChosen(QStringLiteral("/home/p/.config/Shots")));
    view.moveButton()->click();
    EXPECT_EQ(asked, QStringLiteral("Move 4 items to the Trash?"));
    shownPicture(view, view.size(), QStringLiteral("uninstall-review-companions.png"));
}
