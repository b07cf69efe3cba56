#include "Features/NotchHub/UI/NotchHubSettingsSection.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/NotchHub/NotchHubSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ShownPicture.h"
#include "UI/Settings/SettingsGroup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Features::NotchHub;

namespace {

Shell::Control notchPaneSwitch(const char* id, const char* title, bool inPalette = true)
{
    Shell::Control control;
    control.id = QString::fromLatin1(id);
    control.title = QString::fromLatin1(title);
    control.inPalette = inPalette;
    return control;
}

struct NotchPaneRig {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    int applied = 0;
    NotchSpaceStatus status;
    QStringList missing;

    std::unique_ptr<NotchHubSettingsSection> make()
    {
        return std::make_unique<NotchHubSettingsSection>(
            defaults.rules(), NotchHubSettingsSection::Hooks{
                                  .apply = [this] { ++applied; },
                                  .spaceStatus = [this] { return status; },
                                  .missing = [this] { return missing; },
                                  .available = [] {
                                      return QList<Shell::Control>{
                                          notchPaneSwitch("shelf", "Shelf"), notchPaneSwitch("leftovers", "Leftovers", false),
                                          notchPaneSwitch("hub", "Hub"), notchPaneSwitch("notchHub", "Notch hub"),
                                          notchPaneSwitch("sensors", "Read hardware sensors"),
                                          notchPaneSwitch("automation", "Automation"),
                                          notchPaneSwitch("presentation", "Presentation mode")};
                                  },
                              });
    }
};

QStringList notchMenuTitles(const NotchHubSettingsSection& section)
{
    QStringList titles;
    for (const QAction* action : section.addMenu()->menu()->actions())
        titles.append(action->text());
    return titles;
}

} // namespace

TEST(NotchHubSettingsSection, StartsFromTheStoredKeysAndStoresEachChange)
{
    NotchPaneRig rig;
    auto section = rig.make();
    EXPECT_FALSE(section->enabledSwitch()->isChecked());
    EXPECT_TRUE(section->fullScreenSwitch()->isChecked());
    EXPECT_FALSE(section->levelSwitch()->isChecked());
    EXPECT_TRUE(section->pickedTitles().isEmpty());
    EXPECT_TRUE(section->addMenu()->isEnabled());
    // Never its own switch, one outside the palette, or one already chosen.
    EXPECT_EQ(notchMenuTitles(*section),
              (QStringList{"Shelf", "Hub", "Read hardware sensors", "Automation", "Presentation mode"}));

    section->enabledSwitch()->setChecked(true);
    EXPECT_TRUE(rig.defaults.rules().read(NotchHubSettings::enabled));
    EXPECT_EQ(rig.applied, 1);
    section->fullScreenSwitch()->setChecked(false);
    EXPECT_FALSE(rig.defaults.rules().read(NotchHubSettings::hidesInFullScreen));
    EXPECT_EQ(rig.applied, 2);
    section->levelSwitch()->setChecked(true);
    EXPECT_TRUE(rig.defaults.rules().read(NotchHubSettings::showsLevelHUD));
    EXPECT_EQ(rig.applied, 2);
}

TEST(NotchHubSettingsSection, AFourthSwitchFillsItAndALongStoredListIsCutAtTheNextChange)
{
    NotchPaneRig rig;
    auto section = rig.make();
    for (int pick = 0; pick < 4; ++pick) {
        section->addMenu()->menu()->actions().first()->trigger();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(section->picked(), (QStringList{"shelf", "hub", "sensors", "automation"}));
    EXPECT_EQ(rig.defaults.rules().read(NotchHubSettings::controls), section->picked());
    EXPECT_FALSE(section->addMenu()->isEnabled());
    section->remove(QStringLiteral("hub"));
    EXPECT_TRUE(section->addMenu()->isEnabled());
    EXPECT_EQ(notchMenuTitles(*section), (QStringList{"Hub", "Presentation mode"}));

    rig.defaults.rules().write(NotchHubSettings::controls, QStringList{"shelf", "gone", "hub", "sensors", "automation", "presentation"});
    rig.status = NotchSpaceStatus::fallback(QStringLiteral("There is no X11 display"));
    auto six = rig.make();
    EXPECT_EQ(six->pickedTitles(),
              (QStringList{"Shelf", "gone", "Hub", "Read hardware sensors", "Automation", "Presentation mode"}));
    EXPECT_FALSE(six->addMenu()->isEnabled());
    EXPECT_TRUE(six->group()->footerText().endsWith(
        QStringLiteral("The X server did not keep it above every other window, so it may hide in full-screen apps.")));
    shownPicture(*six, {560, 0}, QStringLiteral("notch-hub-settings-pane.png"));
    six->remove(QStringLiteral("gone"));
    EXPECT_EQ(rig.defaults.rules().read(NotchHubSettings::controls), (QStringList{"shelf", "hub", "sensors", "automation"}));
}
