#include "UI/Controls/ControlsView.h"

#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Controls/ControlRequirement.h"
#include "UI/Controls/ControlGroupCard.h"
#include "UI/Controls/ControlGroupHeader.h"
#include "UI/Controls/ControlRowView.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <memory>

using Shell::Contributions;

namespace {

struct HeldValues {
    QHash<QString, bool> on;
    QList<Shell::SettingsPane> shownPanes;
    int opened = 0;
};

Shell::Control heldSwitch(const std::shared_ptr<HeldValues>& held, const QString& id, const QString& title,
                          std::optional<QString> requirement = std::nullopt,
                          std::optional<Shell::SettingsPane> fixPane = std::nullopt)
{
    Shell::Control control;
    control.id = id;
    control.title = title;
    control.summary = QStringLiteral("What ") + title.toLower() + QStringLiteral(" does, in a sentence or two.");
    control.symbol = QStringLiteral("switch.2");
    control.requirement = std::move(requirement);
    control.fixPane = fixPane;
    control.isOn = [held, id] { return held->on.value(id); };
    control.setOn = [held, id](bool on) { held->on[id] = on; };
    return control;
}

// Three groups filled as the features will fill them: a shortcut switch
// without its shortcut, a switch that is on without its permission, and
// plain switches, one with its feature's own button.
struct ControlsViewRig {
    ControlsViewRig()
    {
        contributions.add(Contributions::Control{QStringLiteral("files"), 0, [held = held] {
            Shell::Control shelf = heldSwitch(held, QStringLiteral("shelf"), QStringLiteral("Shelf"),
                                              Shell::ControlRequirement::needsShortcut(), Shell::SettingsPane::shelf);
            shelf.open = [held] { ++held->opened; };
            return QList<Shell::Control>{shelf, heldSwitch(held, QStringLiteral("files.leftovers"),
                                                           QStringLiteral("Offer to remove what a deleted app left"))};
        }});
        contributions.add(Contributions::Control{QStringLiteral("keys"), 0, [held = held] {
            const bool on = held->on.value(QStringLiteral("keys.debounce"));
            return QList<Shell::Control>{heldSwitch(
                held, QStringLiteral("keys.debounce"), QStringLiteral("Ignore repeated presses from a worn key"),
                on ? std::optional(Shell::ControlRequirement::needsAccessibility()) : std::nullopt)};
        }});
        contributions.add(Contributions::Control{QStringLiteral("system"), 0, [held = held] {
            return QList<Shell::Control>{heldSwitch(held, QStringLiteral("sensors"), QStringLiteral("Read hardware sensors"))};
        }});
    }

    std::unique_ptr<UI::ControlsView> make(bool embedded)
    {
        UI::ControlsViewHooks hooks{
            .showSettings = [held = held](Shell::SettingsPane pane) { held->shownPanes.append(pane); },
            .paneName = [](Shell::SettingsPane) { return QStringLiteral("Shelf and Scratchpad"); },
        };
        auto view = std::make_unique<UI::ControlsView>(
            [this] { return Shell::ControlCatalogue(contributions).groups(true); }, embedded, std::move(hooks));
        view->resize(420, 900);
        return view;
    }

    static UI::ControlGroupCard* card(UI::ControlsView& view, const QString& title)
    {
        for (UI::ControlGroupCard* card : view.cards()) {
            if (card->header()->accessibleName().startsWith(title + u','))
                return card;
        }
        return nullptr;
    }

    std::shared_ptr<HeldValues> held = std::make_shared<HeldValues>();
    Contributions contributions;
};

} // namespace

// A new view shows every group expanded; a header pressed twice brings
// the card back without touching a switch.
TEST(ControlsView, StartsExpandedAndAHeaderPressedTwiceExpandsAgain)
{
    ControlsViewRig rig;
    auto view = rig.make(false);
    ASSERT_EQ(view->cards().size(), 10);
    for (UI::ControlGroupCard* card : view->cards()) {
        EXPECT_FALSE(card->header()->isCollapsed());
        EXPECT_EQ(card->header()->accessibleDescription(), QStringLiteral("expanded"));
    }
    UI::ControlGroupCard* files = ControlsViewRig::card(*view, QStringLiteral("Files"));
    ASSERT_TRUE(files);
    EXPECT_EQ(files->header()->accessibleName(), QStringLiteral("Files, 0 of 2 on"));
    files->header()->click();
    QCoreApplication::processEvents();
    files = ControlsViewRig::card(*view, QStringLiteral("Files"));
    EXPECT_TRUE(files->header()->isCollapsed());
    EXPECT_TRUE(files->rows().isEmpty());
    files->header()->click();
    QCoreApplication::processEvents();
    files = ControlsViewRig::card(*view, QStringLiteral("Files"));
    EXPECT_FALSE(files->header()->isCollapsed());
    EXPECT_EQ(files->rows().size(), 2);
    EXPECT_TRUE(rig.held->on.isEmpty());
}

// The count is secondary while nothing in the group is on and the accent
// once one is; the footer counts every switch.
TEST(ControlsView, CountsTurnToTheAccentAndTheFooterCountsAll)
{
    ControlsViewRig rig;
    auto view = rig.make(false);
    EXPECT_EQ(view->summary()->text(),
              QStringLiteral("0 of 4 switched on. Anything that needs a permission or a shortcut says so rather than "
                             "failing quietly."));
    const UI::PanelColours colours = UI::PanelColours::from(view->palette());
    UI::ControlGroupCard* system = ControlsViewRig::card(*view, QStringLiteral("System"));
    EXPECT_NE(system->header()->countLabel()->palette().color(QPalette::WindowText), colours.accent);

    system->rows().first()->toggle()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.held->on.value(QStringLiteral("sensors")));
    system = ControlsViewRig::card(*view, QStringLiteral("System"));
    EXPECT_EQ(system->header()->countLabel()->text(), QStringLiteral("1/1"));
    EXPECT_EQ(system->header()->countLabel()->palette().color(QPalette::WindowText), colours.accent);
    EXPECT_TRUE(view->summary()->text().startsWith(QStringLiteral("1 of 4 ")));
}

// A switch that cannot work cannot be switched on from the list, and
// "Set…" opens the pane that fixes it; one whose requirement no pane fixes
// says so in orange and can still be switched off.
TEST(ControlsView, ARequirementDisablesSwitchingOnAndSetOpensItsPane)
{
    ControlsViewRig rig;
    rig.held->on[QStringLiteral("keys.debounce")] = true;
    auto view = rig.make(false);
    UI::ControlRowView* shelf = ControlsViewRig::card(*view, QStringLiteral("Files"))->rows().first();
    EXPECT_FALSE(shelf->toggle()->isEnabled());
    ASSERT_TRUE(shelf->setButton());
    EXPECT_EQ(shelf->setButton()->toolTip(), QStringLiteral("Opens Shelf and Scratchpad settings"));
    EXPECT_EQ(shelf->setButton()->accessibleName(), QStringLiteral("Set a shortcut for Shelf"));
    shelf->setButton()->click();
    EXPECT_EQ(rig.held->shownPanes, QList<Shell::SettingsPane>{Shell::SettingsPane::shelf});
    ASSERT_TRUE(shelf->openButton());
    shelf->openButton()->click();
    EXPECT_EQ(rig.held->opened, 1);

    UI::ControlRowView* debounce = ControlsViewRig::card(*view, QStringLiteral("Keys and clicks"))->rows().first();
    EXPECT_FALSE(debounce->setButton());
    EXPECT_TRUE(debounce->toggle()->isEnabled());
    const QList<QLabel*> labels = debounce->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* label) {
        return label->text() == QStringLiteral("Needs an X11 session");
    }));
    debounce->toggle()->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.held->on.value(QStringLiteral("keys.debounce")));
    // Rebuilt: off now, and with it the requirement gone.
    debounce = ControlsViewRig::card(*view, QStringLiteral("Keys and clicks"))->rows().first();
    EXPECT_FALSE(debounce->toggle()->isChecked());
}

// In the panel the view neither scrolls by itself nor keeps a margin.
TEST(ControlsView, EmbeddedInThePanelItHasNoScrollAreaOrMargin)
{
    ControlsViewRig rig;
    auto embedded = rig.make(true);
    EXPECT_TRUE(embedded->findChildren<QScrollArea*>().isEmpty());
    EXPECT_EQ(embedded->cards().first()->mapTo(embedded.get(), QPoint(0, 0)), QPoint(0, 0));
    auto pane = rig.make(false);
    EXPECT_EQ(pane->findChildren<QScrollArea*>().size(), 1);
}
