#include "UI/Settings/SettingsWindowController.h"

#include "Shell/Contributions.h"
#include "Support/AllSettingsPanes.h"
#include "Support/ShownPicture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using Pane = Shell::SettingsPane;

// Every pane, each showing a label with its raw value; the Trash's section
// added to the Disks pane.
Shell::Contributions everyPaneWithViews(int* made = nullptr)
{
    Shell::Contributions contributions;
    for (Shell::Contributions::SettingsPane pane : Tests::allSettingsPanes()) {
        pane.make = [made, title = pane.rawValue]() -> QWidget* {
            if (made)
                ++*made;
            return new QLabel(title);
        };
        contributions.add(pane);
    }
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Pane::disks, .position = 1, .labels = {QStringLiteral("Leftovers")},
        .make = [] { return static_cast<QWidget*>(new QLabel(QStringLiteral("Leftovers section"))); }});
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Pane::disks, .position = 0, .labels = {QStringLiteral("Recent files")},
        .make = [] { return static_cast<QWidget*>(new QLabel(QStringLiteral("Recent files section"))); }});
    return contributions;
}

QStringList sidebarRowTexts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts.append(list.item(row)->text());
    return texts;
}

QStringList paneLabelTexts(const QWidget& view)
{
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>())
        texts.append(label->text());
    if (const auto* label = qobject_cast<const QLabel*>(&view))
        texts.prepend(label->text());
    return texts;
}

} // namespace

TEST(SettingsWindowController, OpensOnGeneralWithEveryPaneInItsGroupAndMakesOnlyTheShownPane)
{
    int made = 0;
    const Shell::Contributions contributions = everyPaneWithViews(&made);
    UI::SettingsWindowController controller{{}};
    controller.addPanes(contributions);
    EXPECT_EQ(controller.currentPane(), QStringLiteral("general"));
    EXPECT_EQ(made, 0);

    controller.show();
    QMainWindow* window = controller.window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), UI::SettingsWindowController::windowSize);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("General"));
    EXPECT_EQ(made, 1);
    auto* sidebar = window->findChild<QListWidget*>();
    ASSERT_TRUE(sidebar);
    // Four headers and 27 rows; the selected row is General's.
    EXPECT_EQ(sidebar->count(), 31);
    EXPECT_EQ(sidebar->item(0)->text(), QStringLiteral("Tessary"));
    EXPECT_EQ(sidebar->currentItem()->text(), QStringLiteral("General"));
    EXPECT_EQ(sidebar->visualItemRect(sidebar->item(1)).height(), 24);
    EXPECT_GE(controller.paneView()->parentWidget()->minimumSize().width(), 480);
    shownPicture(*window, QSize(), QStringLiteral("settings-sidebar.png"));

    // A header cannot be chosen; choosing a row shows that pane alone.
    EXPECT_FALSE(sidebar->item(0)->flags() & Qt::ItemIsSelectable);
    sidebar->setCurrentRow(2);
    EXPECT_EQ(controller.currentPane(), QStringLiteral("permissions"));
    EXPECT_EQ(paneLabelTexts(*controller.paneView()), QStringList{QStringLiteral("Permissions")});
    EXPECT_EQ(made, 2);
    window->close();
}

// The search narrows the sidebar and shows its best match, says when nothing
// matches, and a pane opened from elsewhere clears it.
TEST(SettingsWindowController, SearchShowsItsBestMatchSaysWhenNoneAndAnOpeningElsewhereClearsIt)
{
    const Shell::Contributions contributions = everyPaneWithViews();
    UI::SettingsWindowController controller{{}};
    controller.addPanes(contributions);
    controller.show(QStringLiteral("general"));
    auto* search = controller.window()->findChild<QLineEdit*>();
    auto* sidebar = controller.window()->findChild<QListWidget*>();
    ASSERT_TRUE(search && sidebar);

    search->setText(QStringLiteral("keep"));
    EXPECT_EQ(sidebarRowTexts(*sidebar), (QStringList{"Tools", "Clipboard", "Computer", "Keep Awake", "Presentation", "System",
                                               "Notifications"}));
    // Found in its title, Keep Awake beats the panes that only mention keeping.
    EXPECT_EQ(controller.currentPane(), QStringLiteral("keepAwake"));
    EXPECT_EQ(controller.window()->windowTitle(), QStringLiteral("Keep Awake"));
    EXPECT_EQ(paneLabelTexts(*controller.paneView()), QStringList{QStringLiteral("Keep Awake")});
    EXPECT_EQ(sidebar->currentItem()->text(), QStringLiteral("Keep Awake"));

    search->setText(QStringLiteral("network"));
    EXPECT_EQ(sidebarRowTexts(*sidebar), (QStringList{"Tessary", "Menu Bar", "System", "System"}));

    // Typed a letter at a time, the first letters find a pane; the whole
    // word finds none, and no pane stays beside the note that says so.
    for (const auto& [first, whole] : {std::pair{"z", "zzqx"}, std::pair{"q", "qqzzv"}}) {
        search->setText(QString::fromLatin1(first));
        ASSERT_TRUE(controller.paneView() && controller.paneView()->isVisibleTo(controller.window())) << first;
        search->setText(QString::fromLatin1(whole));
        EXPECT_EQ(sidebarRowTexts(*sidebar), QStringList{QStringLiteral("No settings match")});
        EXPECT_FALSE(controller.paneView()->isVisibleTo(controller.window())) << whole;
    }
    search->setText(QStringLiteral("zzqx"));
    EXPECT_EQ(sidebarRowTexts(*sidebar), QStringList{QStringLiteral("No settings match")});
    EXPECT_FALSE(sidebar->item(0)->flags() & Qt::ItemIsSelectable);
    // With no pane shown, the title names none: not the pane "z" found.
    EXPECT_EQ(controller.window()->windowTitle(), QStringLiteral("Tessary Settings"));
    shownPicture(*controller.window(), QSize(), QStringLiteral("settings-search-no-match.png"));
    search->setText(QStringLiteral("keep awake"));
    EXPECT_TRUE(controller.paneView()->isVisibleTo(controller.window()));
    EXPECT_EQ(controller.window()->windowTitle(), QStringLiteral("Keep Awake"));

    search->setText(QStringLiteral("leftovers"));
    EXPECT_EQ(sidebarRowTexts(*sidebar), (QStringList{"System", "Files and Disks"}));
    EXPECT_EQ(controller.currentPane(), QStringLiteral("disks"));
    shownPicture(*controller.window(), QSize(), QStringLiteral("settings-search.png"));

    // The pane outlives the window's closing, the search does not: opened
    // again (Ctrl+,) it lists every pane. A pane opened from elsewhere
    // clears it too.
    controller.window()->close();
    controller.show();
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(controller.currentPane(), QStringLiteral("disks"));
    EXPECT_EQ(sidebar->count(), 31);
    EXPECT_TRUE(controller.paneView()->isVisibleTo(controller.window()));
    search->setText(QStringLiteral("leftovers"));
    controller.show(QStringLiteral("alerts"));
    EXPECT_EQ(controller.currentPane(), QStringLiteral("alerts"));
    EXPECT_TRUE(controller.navigation().search.isEmpty());
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(sidebar->count(), 31);
    EXPECT_EQ(sidebar->currentItem()->text(), QStringLiteral("Notifications"));
    EXPECT_EQ(controller.window()->windowTitle(), QStringLiteral("Notifications"));

    controller.show(QStringLiteral("no such pane"));
    EXPECT_EQ(controller.currentPane(), QStringLiteral("alerts"));
    controller.window()->close();
}

// A search whose hit is a setting far down its pane scrolls the pane to it,
// leaving the keys in the search field; one that names the pane shows its top.
TEST(SettingsWindowController, SearchScrollsToAHitBelowTheFold)
{
    Shell::Contributions contributions;
    for (Shell::Contributions::SettingsPane pane : Tests::allSettingsPanes()) {
        if (pane.pane != Pane::general && pane.pane != Pane::alerts)
            continue;
        pane.make = [] { return static_cast<QWidget*>(new QLabel(QStringLiteral("Thresholds"))); };
        contributions.add(pane);
    }
    QCheckBox* keep = nullptr;
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = Pane::alerts, .position = 1, .labels = {QStringLiteral("Keep recent notifications")},
        .make = [&keep] {
            auto* section = new QWidget;
            auto* column = new QVBoxLayout(section);
            auto* tall = new QLabel(QStringLiteral("Many thresholds"));
            tall->setMinimumHeight(1600);
            column->addWidget(tall);
            keep = new QCheckBox(QStringLiteral("Keep recent notifications"));
            column->addWidget(keep);
            return section;
        }});
    UI::SettingsWindowController controller{{}};
    controller.addPanes(contributions);
    controller.show(QStringLiteral("general"));
    auto* search = controller.window()->findChild<QLineEdit*>();
    ASSERT_TRUE(search);
    search->setFocus();
    const auto keepIsInSight = [&] {
        auto* scroll = qobject_cast<QScrollArea*>(controller.paneView());
        if (!scroll || !keep)
            return false;
        const QRect inViewport(keep->mapTo(scroll->viewport(), QPoint()), keep->size());
        return scroll->viewport()->rect().contains(inViewport);
    };

    search->setText(QStringLiteral("recent"));
    EXPECT_EQ(controller.currentPane(), QStringLiteral("alerts"));
    EXPECT_TRUE(keepIsInSight()) << "scrolled to the setting";
    EXPECT_FALSE(keep->hasFocus()) << "the keys stay in the search";
    shownPicture(*controller.window(), QSize(), QStringLiteral("settings-search-below-the-fold.png"));

    search->setText(QStringLiteral("notifications"));
    EXPECT_FALSE(keepIsInSight()) << "the pane's own name shows its top";
    controller.window()->close();
}

TEST(SettingsWindowController, APaneShowsItsOwnViewThenTheSectionsOthersAddAndItsWayToTheMainWindow)
{
    const Shell::Contributions contributions = everyPaneWithViews();
    QList<Shell::MainDestination> opened;
    UI::SettingsWindowController controller{{
        .hasMainPage = [](Shell::MainDestination page) { return page != Shell::MainDestination::health; },
        .openMainPage = [&opened](Shell::MainDestination page) { opened.append(page); },
    }};
    controller.addPanes(contributions);
    controller.show(QStringLiteral("disks"));
    EXPECT_EQ(controller.window()->windowTitle(), QStringLiteral("Files and Disks"));
    EXPECT_EQ(paneLabelTexts(*controller.paneView()),
              (QStringList{"Disks", "Recent files section", "Leftovers section"}));
    auto* button = controller.window()->findChild<QPushButton*>();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral("Open Cleanup"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Opens Cleanup in the Tessary window"));
    shownPicture(*controller.window(), QSize(), QStringLiteral("settings-section-and-button.png"));
    button->click();
    EXPECT_EQ(opened, QList<Shell::MainDestination>{Shell::MainDestination::storage});

    controller.show(QStringLiteral("general"));
    EXPECT_TRUE(button->isHidden());
    // The Health Check page is not in this build: no button to it.
    controller.show(QStringLiteral("alerts"));
    EXPECT_TRUE(button->isHidden());
    controller.show(QStringLiteral("network"));
    EXPECT_EQ(button->text(), QStringLiteral("Open System"));
    controller.window()->close();
}

TEST(SettingsWindowController, WithoutGeneralOpensOnTheFirstListedPane)
{
    Shell::Contributions contributions;
    contributions.add(Shell::Contributions::SettingsPane{.pane = Pane::commandPalette,
                                                         .rawValue = QStringLiteral("Command Palette"),
                                                         .group = Shell::SettingsPaneGroup::tools});
    contributions.add(Shell::Contributions::SettingsPane{.pane = Pane::permissions,
                                                         .rawValue = QStringLiteral("Permissions"),
                                                         .position = 1});
    UI::SettingsWindowController controller{{}};
    controller.addPanes(contributions);
    EXPECT_EQ(controller.panes(), (QStringList{"permissions", "commandPalette"}));
    EXPECT_EQ(controller.currentPane(), QStringLiteral("permissions"));
}
