#include "Features/WhatsNew/UI/WhatsNewView.h"
#include "Features/WhatsNew/UI/WhatsNewWindowController.h"
#include "Features/WhatsNew/WhatsNewModel.h"

#include "Support/AllPanelSections.h"
#include "Support/QtPrinters.h"
#include "Support/ShownPicture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace Features::WhatsNew;

std::unique_ptr<WhatsNewModel> whatsNewTestModel()
{
    return std::make_unique<WhatsNewModel>(
        QList<ReleaseNotes>{{"0.3.0",
                             12,
                             {{"Faster sensors", "The sensors are read in half the time.", "system"},
                              {"Tunnels restart", "A tunnel that drops comes back by itself.", "ssh"},
                              {"Quieter updates", "Updates install without asking twice.", "all"}}},
                            {"0.2.0", 11, {{"Ports by name", "Listening ports show their program's name.", "devServers"}}}},
        QSet<QString>{"system"});
}

TEST(WhatsNewWindowTest, HiddenEntriesShowBehindTheCheckboxAndTheWindowIsReused)
{
    const Shell::Contributions contributions = Tests::describedPanelSections();
    WhatsNewWindowController controller(contributions);
    controller.show(whatsNewTestModel());
    QWidget* window = controller.window();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(window->size(), QSize(460, 520));
    auto* view = window->findChild<WhatsNewView*>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->rowTitles(), (QStringList{"Faster sensors", "Quieter updates"}));
    ASSERT_TRUE(view->hiddenCheckbox());
    EXPECT_EQ(view->hiddenCheckbox()->text(), QStringLiteral("2 more about sections you have off"));
    shownPicture(*window, QSize(), QStringLiteral("whats-new"));

    view->hiddenCheckbox()->setChecked(true);
    EXPECT_EQ(view->rowTitles().size(), 4);
    EXPECT_EQ(view->hiddenCheckbox()->text(), QStringLiteral("Showing everything"));
    shownPicture(*window, QSize(), QStringLiteral("whats-new-everything"));

    view->doneButton()->click();
    EXPECT_FALSE(window->isVisible());
    controller.show(std::make_unique<WhatsNewModel>(QList<ReleaseNotes>{}, QSet<QString>{}));
    EXPECT_EQ(controller.window(), window);
    EXPECT_TRUE(window->isVisible());
    auto* empty = window->findChild<WhatsNewView*>();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->hiddenCheckbox());
    EXPECT_TRUE(empty->rowTitles().isEmpty());
}

} // namespace
