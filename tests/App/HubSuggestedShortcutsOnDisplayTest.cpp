#include "Features/Hub/HubSettingsModel.h"

#include "Features/Shortcuts/ActionShortcutBindingsProvider.h"
#include "Features/Shortcuts/ShortcutsTestRig.h"
#include "Platform/Input/HotKeys/X11HotKeyBackend.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

// Another program on the X server holds Ctrl+Alt+Super+L: the suggested
// shortcuts bind the other favourites through real grabs and report the
// one the server refused.
TEST(HubSuggestedShortcutsOnDisplay, ALetterAnotherClientHoldsIsReportedRefused)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    XTestKeyboard other(display.name());
    ASSERT_EQ(other.grab(XK_l, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4), 0);

    ShortcutsTest::RigOn<Platform::Linux::X11HotKeyBackend> rig(display.name());
    rig.shortcuts.start();
    QStringList favourites{QStringLiteral("hub.tool.clipboardHistory"), QStringLiteral("hub.tool.timer")};
    Features::Shortcuts::ActionShortcutBindingsProvider bindings(rig.store, rig.shortcuts, rig.catalogue);
    Features::Hub::HubSettingsModel model{{
        .bindings = bindings,
        .hubShortcut = [] { return std::optional<Core::GlobalShortcut>(); },
        .saveHubShortcut = [](const std::optional<Core::GlobalShortcut>&) { return true; },
        .favourites = [&] { return favourites; },
        .commitFavourites = [&](const QStringList& ids) { favourites = ids; },
        .defaultFavourites = [] { return QStringList(); },
    }};
    QList<Shell::HubDestination> places;
    for (const auto& [id, title] : {std::pair{"tool.clipboardHistory", "Clipboard History"}, std::pair{"tool.timer", "Timer"}}) {
        Shell::HubDestination place;
        place.id = QString::fromLatin1(id);
        place.title = QString::fromLatin1(title);
        places.append(place);
    }
    model.applySuggested(places);
    EXPECT_EQ(model.suggestionReport(),
              QStringLiteral("Bound: Timer Ctrl+Alt+Super+T. Refused: Clipboard History (Another app already uses "
                             "Ctrl+Alt+Super+L.)"));
    EXPECT_FALSE(rig.store.binding(QStringLiteral("hub.tool.clipboardHistory")));
    ASSERT_TRUE(rig.store.binding(QStringLiteral("hub.tool.timer")));
    EXPECT_FALSE(rig.store.unavailable().contains(QStringLiteral("hub.tool.timer")));
}
