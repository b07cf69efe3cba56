#include "App/Composition.h"
#include "Core/Settings/Defaults.h"
#include "Features/DiskImages/UI/DiskImageInstallWindowController.h"
#include "Features/DiskImages/UI/DiskImagesFeature.h"
#include "Features/Palette/UI/BookmarkSettingsSection.h"
#include "Features/Palette/UI/ContactsSettingsSection.h"
#include "Features/Scratchpad/UI/ScratchpadFeature.h"
#include "Features/Scratchpad/UI/ScratchpadView.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Features/Shelf/UI/ShelfFeature.h"
#include "Features/Shelf/UI/ShelfPanel.h"
#include "Features/Shelf/UI/ShelfPanelController.h"
#include "Features/Shortcuts/UI/ActionShortcutsSettingsSection.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/Settings/SettingsPanes.h"
#include "Support/AllSettingsPanes.h"
#include "Support/ShownSettingsPane.h"
#include "Support/TemporaryHome.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Pane = Shell::SettingsPane;

QPushButton* paneButton(const QWidget& pane, const QString& title)
{
    for (QPushButton* each : pane.findChildren<QPushButton*>())
        if (each->text() == title)
            return each;
    return nullptr;
}

} // namespace

// Each pane is listed in its group, at its place, with its titles, symbol,
// tint and search words as its feature brings it, and every text it shows
// finds it.
TEST(SettingsPanesSecond, EachPaneIsListedInItsGroupWithItsWords)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const Shell::Contributions& contributions = composition.contributions();
    const Shell::SettingsPanes index(contributions);
    const Pane panes[] = {
        Pane::radialMenu, Pane::focusTimer, Pane::waterReminder, Pane::notchHub,
        Pane::commandPalette, Pane::snippets, Pane::screenshots, Pane::shelf, Pane::disks, Pane::alerts,
    };
    const QList<Shell::Contributions::SettingsPane> expected = Tests::allSettingsPanes();
    const QList<Shell::Contributions::SettingsPane> listed = contributions.settingsPanes();
    for (const Pane pane : panes) {
        SCOPED_TRACE(Shell::SettingsPanes::id(pane).toStdString());
        const auto wanted = std::find_if(expected.cbegin(), expected.cend(), [pane](const auto& each) { return each.pane == pane; });
        const auto found = std::find_if(listed.cbegin(), listed.cend(), [pane](const auto& each) { return each.pane == pane; });
        ASSERT_NE(wanted, expected.cend());
        ASSERT_NE(found, listed.cend());
        EXPECT_EQ(found->rawValue, wanted->rawValue);
        EXPECT_EQ(found->title(), wanted->title());
        EXPECT_EQ(found->symbol, wanted->symbol);
        EXPECT_EQ(found->tint, wanted->tint);
        EXPECT_EQ(found->group, wanted->group);
        EXPECT_EQ(found->position, wanted->position);
        EXPECT_EQ(found->synonyms, wanted->synonyms);
        for (const QString& label : wanted->labels) {
            bool finds = false;
            for (const Shell::SettingsPaneGroupListing& group : index.matching(label))
                finds = finds || (group.group == wanted->group && group.panes.contains(pane));
            EXPECT_TRUE(finds) << label.toStdString();
        }
        bool inGroup = false;
        for (const Shell::SettingsPaneGroupListing& group : index.groups())
            inGroup = inGroup || (group.group == wanted->group && group.panes.contains(pane));
        EXPECT_TRUE(inGroup);
    }
}

// The Command Palette pane's five sections follow its shortcuts in their
// order: terminal, web searches, bookmarks, action shortcuts, contacts.
TEST(SettingsPanesSecond, ThePaletteSectionsComeInTheirOrder)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const std::unique_ptr<QWidget> shown = Tests::shownSettingsPane(composition.contributions(), Pane::commandPalette);
    shown->resize(640, 2400);
    shown->show();
    const auto top = [&shown](const QWidget* widget) { return widget ? widget->mapTo(shown.get(), QPoint()).y() : -1; };
    const auto* bookmarks = shown->findChild<Features::Palette::BookmarkSettingsSection*>();
    const auto* actions = shown->findChild<Features::Shortcuts::ActionShortcutsSettingsSection*>();
    const auto* contacts = shown->findChild<Features::Palette::ContactsSettingsSection*>();
    ASSERT_TRUE(bookmarks && actions && contacts);
    EXPECT_LT(top(bookmarks), top(actions));
    EXPECT_LT(top(actions), top(contacts));
    EXPECT_FALSE(actions->findChild<QWidget*>(QStringLiteral("noneYet"))->isHidden());
}

// "Show the Shelf" and "Open Scratchpad…" open their features with no
// shortcut set.
TEST(SettingsPanesSecond, TheShelfPaneButtonsWorkWithoutShortcuts)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    auto* shelf = composition.feature<Features::Shelf::ShelfFeature>();
    auto* scratchpad = composition.feature<Features::Scratchpad::ScratchpadFeature>();
    ASSERT_TRUE(shelf && scratchpad);
    const std::unique_ptr<QWidget> shown = Tests::shownSettingsPane(composition.contributions(), Pane::shelf);
    QPushButton* showShelf = paneButton(*shown, QStringLiteral("Show the Shelf"));
    QPushButton* openScratchpad = paneButton(*shown, QStringLiteral("Open Scratchpad…"));
    ASSERT_TRUE(showShelf && openScratchpad);
    EXPECT_FALSE(shelf->panel().panel());
    showShelf->click();
    ASSERT_TRUE(shelf->panel().panel());
    EXPECT_TRUE(shelf->panel().panel()->isVisible());
    openScratchpad->click();
    ASSERT_TRUE(scratchpad->window().window());
    EXPECT_TRUE(scratchpad->window().window()->isVisible());
    shelf->panel().panel()->hide();
    scratchpad->window().window()->close();
}

// The Files and Disks pane reads what is stored by the rules of each
// setting, its stepper stops at 3 and 30, and the install offer watches as
// soon as it is switched on; the install window opens whatever it says.
TEST(SettingsPanesSecond, TheDisksPaneReadsItsSettingsAndAppliesThemAtOnce)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    Platform::UserDefaults& store = composition.defaults().store();
    struct Case {
        std::optional<double> count;
        std::optional<double> interval;
        int shownCount;
        int shownInterval;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 8, 2}, {50, 25, 30, 10}, {0, 0, 8, 2}, {-4, -1, 8, 2}, {3, 0.4, 3, 1}, {12, 7, 12, 7},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.shownCount);
        for (const auto& [key, value] : {std::pair{QStringLiteral("recentFiles.count"), expected.count},
                                         std::pair{QStringLiteral("disks.pollInterval"), expected.interval}}) {
            if (value)
                store.setObject(key, key.startsWith(u'r') ? Platform::SettingsValue(qint64(*value))
                                                          : Platform::SettingsValue(*value));
            else
                store.removeObject(key);
        }
        const std::unique_ptr<QWidget> shown = Tests::shownSettingsPane(composition.contributions(), Pane::disks);
        auto* stepper = shown->findChild<QSpinBox*>();
        auto* slider = shown->findChild<UI::SettingsSlider*>();
        ASSERT_TRUE(stepper && slider);
        EXPECT_EQ(stepper->value(), expected.shownCount);
        EXPECT_EQ(stepper->text(), QStringLiteral("%1 files").arg(expected.shownCount));
        EXPECT_EQ(slider->value(), expected.shownInterval);
        EXPECT_EQ(slider->caption(), QStringLiteral("%1s").arg(expected.shownInterval));
        EXPECT_TRUE(slider->parentWidget()->isHidden()) << "Advanced is collapsed each time";
    }

    const std::unique_ptr<QWidget> shown = Tests::shownSettingsPane(composition.contributions(), Pane::disks);
    auto* stepper = shown->findChild<QSpinBox*>();
    stepper->setValue(30);
    stepper->stepUp();
    EXPECT_EQ(stepper->value(), 30);
    stepper->setValue(3);
    stepper->stepDown();
    EXPECT_EQ(stepper->value(), 3);
    EXPECT_EQ(store.integer(QStringLiteral("recentFiles.count")), 3);

    auto* diskImages = composition.feature<Features::DiskImages::DiskImagesFeature>();
    ASSERT_TRUE(diskImages);
    QCheckBox* offer = shown->findChild<QCheckBox*>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->text(), "Offer to install when a disk image with an app is opened");
    EXPECT_FALSE(offer->isChecked());
    EXPECT_FALSE(diskImages->window()->isWatching());
    offer->click();
    EXPECT_TRUE(diskImages->window()->isWatching());
    offer->click();
    EXPECT_FALSE(diskImages->window()->isWatching());
    paneButton(*shown, QStringLiteral("Install from Disk Image…"))->click();
    ASSERT_TRUE(diskImages->window()->window());
    EXPECT_TRUE(diskImages->window()->window()->isVisible());
    diskImages->window()->window()->close();
}
