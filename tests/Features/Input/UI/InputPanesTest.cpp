#include "Features/Input/UI/DockClickSettingsSection.h"
#include "Features/Input/UI/InputFeature.h"
#include "UI/Settings/SettingsPicker.h"
#include "Features/Input/UI/InputWayOutSection.h"
#include "Features/Input/UI/KeyboardCleaningOverlayController.h"
#include "Features/Input/UI/KeyboardCleaningOverlayView.h"
#include "Features/Input/UI/KeyboardInputSettingsSections.h"
#include "Features/Input/UI/MouseSettingsView.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/Cleaning/KeyboardCleaningService.h"
#include "Features/Input/Cleaning/KeyboardEventBlocker.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPane.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/FeatureTestContext.h"
#include "Support/ShownPicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Features::Input;

namespace {

class InputPanesTest : public ::testing::Test {
protected:
    InputPaneParts parts()
    {
        return {.chooseApp = {},
                .anyInputChangeOn = [this] { return anyOn; },
                .turnOffAllInputChanges = [this] {
                    anyOn = false;
                    ++turnedOff;
                },
                .paneChangeOn = [this] { return paneOn; },
                .permitted = [this] { return permitted; }};
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    bool anyOn = false;
    bool paneOn = false;
    bool permitted = true;
    int turnedOff = 0;
};

} // namespace

TEST_F(InputPanesTest, KeyboardSectionsShowTheAccessNoteAndTheWayOutAsTheChangesStand)
{
    for (const bool access : {true, false}) {
        permitted = access;
        paneOn = true;
        anyOn = true;
        KeyboardInputSettingsSections sections({.rules = defaults.rules(),
                                                .turnOffAllInputChanges = [this] { anyOn = false; }},
                                               parts());
        sections.model().setDebounce(true);
        // A switch that can never change here is not shown, not even greyed.
        for (const QCheckBox* box : sections.findChildren<QCheckBox*>())
            EXPECT_FALSE(box->text().contains(QStringLiteral("Cut and paste"))) << box->text().toStdString();
        EXPECT_EQ(sections.wayOut().accessNote()->isVisibleTo(&sections), !access);
        EXPECT_TRUE(sections.wayOut().turnOffButton()->isEnabled());
        shownPicture(sections, QSize(), access ? "keyboard-pane.png" : "keyboard-pane-without-access.png");
        sections.wayOut().turnOffButton()->click();
        EXPECT_FALSE(sections.model().debounce());
        EXPECT_FALSE(sections.wayOut().turnOffButton()->isEnabled()) << "nothing left on";
    }
}

TEST_F(InputPanesTest, MousePaneDisablesWhatThisComputerCannotDoAndTurnsOffThroughTheInputChanges)
{
    defaults.rules().write(InputSettings::clickFilterMilliseconds, 45);
    for (const bool access : {true, false}) {
        permitted = access;
        paneOn = !access;
        anyOn = true;
        MouseSettingsView view({.defaults = defaults}, parts(), {.acceleration = true, .fingerCounts = false}, {});
        const QList<QCheckBox*> switches = view.findChildren<QCheckBox*>();
        int disabled = 0;
        for (const QCheckBox* each : switches)
            disabled += each->isEnabled() ? 0 : 1;
        EXPECT_EQ(disabled, 1) << "the three-finger click";
        EXPECT_EQ(view.wayOut().accessNote()->isVisibleTo(&view), !access);
        shownPicture(view, QSize(), access ? "mouse-pane.png" : "mouse-pane-without-access.png");
        view.wayOut().turnOffButton()->click();
        EXPECT_FALSE(view.wayOut().turnOffButton()->isEnabled());
    }
    EXPECT_EQ(turnedOff, 2);
}

TEST_F(InputPanesTest, TaskBarClicksStoreTheSwitchAndTheActionAndOfferAccessWhenSwitchedOnWithout)
{
    struct Case {
        const char* stored;
        int shown; // the picker's row; none for a name it does not offer
    };
    for (const Case& each : {Case{nullptr, 0}, Case{"hide", 1}, Case{"cycle", 2}, Case{"Cycle", 0}}) {
        SCOPED_TRACE(each.stored ? each.stored : "none");
        store.removeObject(InputSettings::taskBarClickAction.key);
        if (each.stored)
            defaults.rules().write(InputSettings::taskBarClickAction, QString::fromLatin1(each.stored));
        DockClickSettingsSection section({.rules = defaults.rules()});
        EXPECT_EQ(section.actionPicker()->currentIndex(), each.shown);
    }
    for (const bool access : {true, false}) {
        store.removeObject(InputSettings::taskBarClicks.key);
        int reconciles = 0;
        int offers = 0;
        DockClickSettingsSection section({.rules = defaults.rules(),
                                          .reconcile = [&reconciles] { ++reconciles; },
                                          .permitted = [access] { return access; },
                                          .offerAccess = [&offers] { ++offers; }});
        EXPECT_FALSE(section.actionRow()->isVisibleTo(&section));
        section.toggle()->setChecked(true);
        EXPECT_TRUE(defaults.rules().read(InputSettings::taskBarClicks)) << "stored even without access";
        EXPECT_EQ(offers, access ? 0 : 1);
        EXPECT_TRUE(section.actionRow()->isVisibleTo(&section));
        section.actionPicker()->activated(2);
        EXPECT_EQ(defaults.rules().read(InputSettings::taskBarClickAction), "cycle");
        EXPECT_EQ(reconciles, 2);
        if (access)
            shownPicture(section, QSize(), "task-bar-clicks-section.png");
        section.toggle()->setChecked(false);
        EXPECT_FALSE(section.actionRow()->isVisibleTo(&section));
        EXPECT_EQ(defaults.rules().read(InputSettings::taskBarClickAction), "cycle") << "the action stays stored";
        EXPECT_EQ(offers, access ? 0 : 1) << "switching off never offers";
    }
}

TEST(InputFeaturePanes, TheClickSectionsSitInTheirPanesBetweenTheOtherFeaturesSections)
{
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    features.install<InputFeature>(fakes, features.core(), features.defaults());
    const auto dock = features.contributions().settingsSections(Shell::SettingsPane::appsAndDock);
    ASSERT_EQ(dock.size(), 1);
    EXPECT_EQ(dock.first().position, 1) << "after the app switcher (0), before quit on close (2)";
    const std::unique_ptr<QWidget> dockSection(dock.first().make());
    EXPECT_TRUE(qobject_cast<DockClickSettingsSection*>(dockSection.get()));
    // The maximise button's fill can never be switched on here: no section
    // shows it greyed.
    EXPECT_TRUE(features.contributions().settingsSections(Shell::SettingsPane::windows).isEmpty());
}

TEST_F(InputPanesTest, TheOverlayCoversEachScreenOnceAndCountsDownWithTheService)
{
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakeInputTapMaker taps;
    KeyboardEventBlocker blocker(taps, [] { return true; });
    KeyboardCleaningService service(defaults, registry, blocker);
    KeyboardCleaningOverlayController overlay(service, defaults);
    service.setSurroundings({.showOverlay = [&overlay] { overlay.show(); },
                             .hideOverlay = [&overlay] { overlay.hide(); }});
    overlay.hide();
    EXPECT_TRUE(overlay.windows().isEmpty());
    defaults.setShortcut(Core::GlobalShortcut{0x28, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey,
                                              "k"},
                         InputSettings::keyboardCleaningShortcutKey);
    service.start();
    overlay.show();
    const QList<KeyboardCleaningOverlayView*> windows = overlay.windows();
    ASSERT_EQ(windows.size(), QGuiApplication::screens().size()) << "shown twice, still one per screen";
    EXPECT_EQ(windows.first()->timeText(), "1:30");
    EXPECT_EQ(windows.first()->keysText(), "0");
    EXPECT_EQ(windows.first()->hintText(), "Ctrl+Alt+K also unlocks. Quitting Tessary always restores the keyboard.");
    service.tick();
    EXPECT_EQ(windows.first()->timeText(), "1:29");
    shownPicture(*windows.first(), {1280, 900}, "keyboard-cleaning-overlay.png");
    bool unlocked = false;
    overlay.onUnlock = [&unlocked] { unlocked = true; };
    windows.first()->findChild<QPushButton*>(QStringLiteral("unlock"))->click();
    EXPECT_TRUE(unlocked);
    service.stop();
    EXPECT_TRUE(overlay.windows().isEmpty());
}
