#include "Features/Windows/UI/WindowShortcutsSettingsSections.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Windows/WindowService.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Displays/RandrDisplayOutputs.h"
#include "Support/DummyXorg.h"
#include "Support/Eventually.h"
#include "Support/RequireServer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Features::Windows;

namespace {

struct WindowsPaneRig {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
    WindowService service{{defaults, registry, windows, running, 99}};
    // Each recorder asked for, as "owner" or "owner [entry]", with whether
    // a shortcut was stored for it when it was made.
    QStringList recorders;

    UI::KeyedRecorder recorder()
    {
        return [this](QWidget* parent, const QString& key, const QString& owner, const std::optional<QString>& entry) {
            const bool stored = entry ? defaults.shortcutMap(key).contains(*entry) : defaults.shortcut(key).has_value();
            recorders.append(owner + (stored ? QStringLiteral(" set") : QString()));
            return new QLabel(parent);
        };
    }
};

} // namespace

TEST(WindowShortcutsSettingsSections, TheDisplaysFooterCountsTheDisplaysAttached)
{
    EXPECT_TRUE(WindowShortcutsSettingsSections::displaysFooter(1).endsWith(QStringLiteral(" 1 display attached now.")));
    EXPECT_TRUE(WindowShortcutsSettingsSections::displaysFooter(2).endsWith(QStringLiteral(" 2 displays attached now.")));
}

TEST(WindowShortcutsSettingsSections, TheSuggestedSetFillsTheRowsAndClearAllEmptiesThem)
{
    WindowsPaneRig rig;
    WindowShortcutsSettingsSections sections(rig.service, rig.recorder(), [] { return 2; });
    EXPECT_EQ(rig.recorders,
              (QStringList{"maximiseWindowShortcut", "windowPositionShortcuts.leftHalf", "windowPositionShortcuts.rightHalf",
                           "windowPositionShortcuts.topHalf", "windowPositionShortcuts.bottomHalf",
                           "windowPositionShortcuts.centre", "windowRestoreShortcut", "windowDisplayShortcuts.next",
                           "windowDisplayShortcuts.previous"}));
    EXPECT_FALSE(sections.clearButton()->isEnabled());
    EXPECT_TRUE(sections.displaysFooterText().endsWith(QStringLiteral("2 displays attached now.")));

    // A position outside the suggested five is dropped with the old map.
    rig.defaults.setShortcutMap({{QStringLiteral("leftThird"), Core::GlobalShortcut{1, 0, QStringLiteral("s")}}},
                                WindowsSettings::positionShortcutsKey);
    rig.recorders.clear();
    sections.suggestButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rig.recorders,
              (QStringList{"maximiseWindowShortcut set", "windowPositionShortcuts.leftHalf set",
                           "windowPositionShortcuts.rightHalf set", "windowPositionShortcuts.topHalf set",
                           "windowPositionShortcuts.bottomHalf set", "windowPositionShortcuts.centre set",
                           "windowRestoreShortcut", "windowDisplayShortcuts.next", "windowDisplayShortcuts.previous"}));
    EXPECT_FALSE(rig.defaults.shortcutMap(WindowsSettings::positionShortcutsKey).contains(QStringLiteral("leftThird")));
    EXPECT_TRUE(sections.clearButton()->isEnabled());

    rig.recorders.clear();
    sections.clearButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(rig.recorders.join(QLatin1Char(',')).contains(QStringLiteral(" set")));
    EXPECT_FALSE(sections.clearButton()->isEnabled());
    EXPECT_FALSE(rig.service.hasAnyShortcut());
}

// The footer counts the outputs lit on the X server: two, then one once the
// other is switched off.
TEST(WindowShortcutsSettingsSections, CountsTheOutputsOfARealServer)
{
    DummyXorg server;
    REQUIRE_SERVER(server);
    Platform::Linux::RandrDisplayOutputs outputs(server.name());
    WindowsPaneRig rig;
    const auto count = [&outputs] { return int(outputs.active().size()); };
    {
        WindowShortcutsSettingsSections sections(rig.service, {}, count);
        EXPECT_TRUE(sections.displaysFooterText().endsWith(QStringLiteral(" 2 displays attached now.")));
    }
    ASSERT_TRUE(server.xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--off")}));
    EXPECT_TRUE(eventually([&] { return count() == 1; }));
    WindowShortcutsSettingsSections sections(rig.service, {}, count);
    EXPECT_TRUE(sections.displaysFooterText().endsWith(QStringLiteral(" 1 display attached now.")));
}
