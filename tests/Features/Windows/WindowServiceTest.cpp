#include "Features/Windows/WindowService.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Windows/WindowsPaletteSource.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Features::Windows;

namespace {

constexpr quint64 front = 0x100;
constexpr qint32 ownPid = 99;

Platform::RunningApplication app(qint32 pid, const char* identifier, const char* name, bool isRegular = true)
{
    Platform::RunningApplication running;
    running.pid = pid;
    running.identifier = QString::fromUtf8(identifier);
    running.name = QString::fromUtf8(name);
    running.isRegular = isRegular;
    return running;
}

class WindowServiceTest : public ::testing::Test {
protected:
    WindowServiceTest()
    {
        windows.screenAreas = {{{0, 0, 1000, 800}, {0, 0, 1000, 800}}};
        windows.owners = {{front, 10}};
        windows.frames = {{front, {100, 100, 400, 300}}};
        windows.focused = front;
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
    WindowService service{{defaults, registry, windows, running, ownPid}};
};

TEST_F(WindowServiceTest, SuggestedShortcutsBindHalvesCentreAndFillAndPressingMoves)
{
    EXPECT_FALSE(service.hasAnyShortcut());
    service.applySuggestedShortcuts();
    EXPECT_TRUE(service.hasAnyShortcut());
    EXPECT_EQ(defaults.shortcutMap(WindowsSettings::positionShortcutsKey).keys(),
              (QStringList{"bottomHalf", "centre", "leftHalf", "rightHalf", "topHalf"}));
    const auto left = registry.record(WindowService::positionOwnerPrefix + "leftHalf");
    ASSERT_TRUE(left && left->hotKeyID);
    ASSERT_TRUE(registry.record(WindowService::maximiseOwner));
    EXPECT_TRUE(service.refusedShortcuts().isEmpty());

    ASSERT_TRUE(backend.press(*left->hotKeyID));
    QCoreApplication::processEvents();
    EXPECT_EQ(windows.frames.value(front), QRect(0, 0, 500, 800));
    EXPECT_FALSE(service.lastError());

    service.clearShortcuts();
    EXPECT_FALSE(service.hasAnyShortcut());
    EXPECT_TRUE(backend.grabbedIds().isEmpty());
}

TEST_F(WindowServiceTest, ARefusedShortcutIsNamedAndTheRestStillBind)
{
    const Core::GlobalShortcut same{0, Core::GlobalShortcut::optionKey | Core::GlobalShortcut::cmdKey, "a"};
    defaults.setShortcutMap({{"rightHalf", same}, {"leftHalf", same}, {"middle", same}},
                            WindowsSettings::positionShortcutsKey);
    defaults.setShortcutMap({{"next", {1, Core::GlobalShortcut::cmdKey, "s"}}}, WindowsSettings::displayShortcutsKey);
    service.registerShortcuts();
    // The positions' own order decides which of the two is refused.
    ASSERT_EQ(service.refusedShortcuts().size(), 1);
    EXPECT_TRUE(service.refusedShortcuts().first().startsWith("Right half ("));
    EXPECT_TRUE(registry.record(WindowService::displayOwnerPrefix + "next"));
    EXPECT_FALSE(registry.record(WindowService::positionOwnerPrefix + "middle"));
}

TEST_F(WindowServiceTest, FailuresBecomeOneSentence)
{
    windows.focused.reset();
    service.move(WindowPosition::leftHalf);
    EXPECT_EQ(service.lastError(), "Nothing is in front to move.");
    service.maximise();
    EXPECT_EQ(service.lastError(), "Nothing is in front to resize.");
    service.moveToDisplay(1);
    EXPECT_EQ(service.lastError(), "There is only one display.");
    windows.focused = front;
    windows.refusing = {front};
    service.maximise();
    EXPECT_EQ(service.lastError(), "That window will not be resized.");
    service.move(WindowPosition::leftHalf);
    EXPECT_EQ(service.lastError(), "That window will not be moved.");
    windows.refusing.clear();
    service.restoreLast();
    EXPECT_FALSE(service.lastError());
}

// One 1000 × 800 display: the browser snapped left, the mail client filling
// it, the editor 6 points off the right half, the terminal 10 points off,
// a panel that is no app, and this program's own window snapped right.
TEST_F(WindowServiceTest, CaptureKeepsSnappedAppsInTheirOrderAndApplyNamesWhatItCouldNot)
{
    running.setApplications({app(1, "firefox-esr.desktop", "Firefox"), app(2, "thunderbird.desktop", "Thunderbird"),
                             app(3, "gedit.desktop", "Text Editor"), app(4, "xterm.desktop", "XTerm"),
                             app(5, "panel.desktop", "Panel", false), app(ownPid, "tessary.desktop", "Tessary")});
    const QHash<qint32, QRect> frames{{1, {0, 0, 500, 800}},   {2, {0, 0, 1000, 800}},  {3, {506, 0, 500, 800}},
                                      {4, {510, 0, 500, 800}}, {5, {0, 0, 500, 800}}, {ownPid, {500, 0, 500, 800}}};
    for (auto frame = frames.cbegin(); frame != frames.cend(); ++frame) {
        windows.mainWindows.insert(frame.key(), quint64(frame.key()));
        windows.frames.insert(quint64(frame.key()), frame.value());
    }
    service.captureLayout("Work");
    ASSERT_EQ(service.layouts().size(), 1);
    const WindowLayout captured = service.layouts().first();
    EXPECT_EQ(captured.layoutSlots,
              (QList<LayoutSlot>{{"firefox-esr.desktop", "Firefox", WindowPosition::leftHalf},
                                 {"thunderbird.desktop", "Thunderbird", WindowPosition::maximise},
                                 {"gedit.desktop", "Text Editor", WindowPosition::rightHalf}}));
    EXPECT_EQ(defaults.rules().read(WindowsSettings::layouts), service.layouts());

    running.setApplications({app(1, "firefox-esr.desktop", "Firefox"), app(3, "gedit.desktop", "Text Editor")});
    windows.refusing = {3};
    service.apply(captured);
    EXPECT_EQ(service.lastError(), "Not running: Thunderbird. Could not move: Text Editor");
    EXPECT_EQ(windows.frames.value(1), QRect(0, 0, 500, 800));
    windows.refusing.clear();
    running.setApplications({app(1, "firefox-esr.desktop", "Firefox"), app(2, "thunderbird.desktop", "Thunderbird"),
                             app(3, "gedit.desktop", "Text Editor")});
    service.apply(captured);
    EXPECT_FALSE(service.lastError());
    EXPECT_EQ(windows.frames.value(3), QRect(500, 0, 500, 800));
}

TEST_F(WindowServiceTest, CaptureRefusesNothingSnappedAndAThirteenth)
{
    running.setApplications({app(1, "firefox-esr.desktop", "Firefox")});
    windows.mainWindows = {{1, 1}};
    windows.frames = {{1, {100, 100, 300, 300}}};
    service.captureLayout("Loose");
    EXPECT_EQ(service.lastError(), "No window is in a position worth saving. Snap a few first.");
    EXPECT_TRUE(service.layouts().isEmpty());

    windows.frames = {{1, {0, 0, 500, 800}}};
    for (int number = 1; number <= 12; ++number)
        service.captureLayout(QStringLiteral("Layout %1").arg(number));
    ASSERT_EQ(service.layouts().size(), 12);
    service.captureLayout("Thirteenth");
    EXPECT_EQ(service.lastError(), WindowService::layoutLimitSentence);
    EXPECT_EQ(service.layouts().size(), 12);

    const WindowLayout second = service.layouts().at(1);
    service.removeLayout(service.layouts().first());
    EXPECT_EQ(service.layouts().first(), second);
    EXPECT_EQ(defaults.rules().read(WindowsSettings::layouts).size(), 11);
}

} // namespace

TEST_F(WindowServiceTest, WithoutAWindowManagerEachActionNamesWhatIsMissing)
{
    windows.available = false;
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Moving windows", [this] { service.move(WindowPosition::leftHalf); }},
        {"Filling the screen", [this] { service.maximise(); }},
        {"Capturing a layout", [this] { service.captureLayout(QStringLiteral("Work")); }},
    };
    for (const auto& [doing, action] : actions) {
        action();
        EXPECT_EQ(service.lastError(),
                  QString::fromUtf8(doing)
                      + " needs a window manager that follows the desktop conventions, and none is running.");
    }
    EXPECT_EQ(windows.frames.value(front), QRect(100, 100, 400, 300));
}

TEST_F(WindowServiceTest, PaletteRowsMoveTheWindowRecordedAtOpeningNotTheOneFocusedLater)
{
    Platform::Fake::FakePermissionProbe probe;
    probe.accessibilityTrusted = true;
    WindowsPaletteSource source(service, windows, probe);
    const QList<Shell::Action> rows = source.rows({.appName = QStringLiteral("Editor"), .appProcessId = 10});
    // The palette's own window took the focus before the row ran.
    constexpr quint64 palette = 0x900;
    windows.owners.insert(palette, ownPid);
    windows.frames.insert(palette, {300, 300, 200, 50});
    windows.focused = palette;
    for (const Shell::Action& row : rows)
        if (row.id() == QStringLiteral("windows.leftHalf"))
            row.run()();
    ASSERT_EQ(windows.written.size(), 1);
    EXPECT_EQ(windows.written.first().first, front);
    EXPECT_EQ(windows.frames.value(palette), QRect(300, 300, 200, 50));

    // Opened with nothing in front: nothing moves, and the palette least of all.
    windows.written.clear();
    for (const Shell::Action& row : source.rows({}))
        if (row.id() == QStringLiteral("windows.rightHalf"))
            row.run()();
    EXPECT_TRUE(windows.written.isEmpty());
    EXPECT_EQ(service.lastError(), QStringLiteral("Nothing is in front to move."));

    // Without a window manager to ask, every row says so.
    windows.available = false;
    for (const Shell::Action& row : source.rows({})) {
        if (!row.id().startsWith(QStringLiteral("windows.display."))) {
            EXPECT_EQ(row.requirement(), WindowService::unavailableRequirement) << row.id().toStdString();
        }
    }
}
