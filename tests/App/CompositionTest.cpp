#include "App/AppDelegate.h"
#include "App/Composition.h"
#include "Base/Files/ApplicationSupport.h"
#include "Core/Automation/ShortcutRunner.h"
#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/SettingsKeys.h"
#include "Features/Presentation/PresentationMode.h"
#include "Features/WhatsNew/WhatsNewBuild.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Controls/Control.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Updates/SelfUpdater.h"
#include "Support/ControlRows.h"
#include "Support/Eventually.h"
#include "Support/TemporaryHome.h"
#include "Shell/MainWindow/MainDestination.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Overlays/HUD.h"
#include "UI/Settings/SettingsWindowController.h"
#include "UI/StatusMenu/MenuBarController.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Opens the status menu afresh and chooses the line with this title.
bool choose(Platform::Fake::FakeBackends& fakes, App::AppDelegate& delegate, const QString& title)
{
    fakes.desktop().statusItem().click(Platform::StatusItem::Click::secondary);
    for (QAction* action : delegate.menuBar()->openMenu()->actions()) {
        if (action->text() == title) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// The font files this process maps: FreeType maps each face it opens.
QSet<QByteArray> mappedFontFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QSet<QByteArray> fonts;
    if (!maps.open(QIODevice::ReadOnly))
        return fonts;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QByteArray file = line.mid(line.indexOf('/'));
        if (line.contains('/') && (file.endsWith(".ttf") || file.endsWith(".otf") || file.endsWith(".ttc")))
            fonts.insert(file);
    }
    return fonts;
}

} // namespace

// The application as main() composes it, on the fake backends: the status
// menu reaches the windows and the features of the build.
TEST(Composition, TheStatusMenuReachesTheWindowsAndTheFeatures)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    QStringList said;
    composition.hud().island = [&](const QString& text, const QString&, const QColor&) { return said.append(text), true; };
    App::AppDelegate delegate(composition.environment());
    delegate.applicationDidFinishLaunching();

    ASSERT_TRUE(choose(fakes, delegate, QStringLiteral("Empty Trash…")));
    ASSERT_TRUE(eventually([&] { return !said.isEmpty(); }));
    EXPECT_EQ(said, QStringList{QStringLiteral("The Trash is already empty")});

    ASSERT_TRUE(choose(fakes, delegate, QStringLiteral("Open Tessary Window")));
    EXPECT_EQ(composition.mainWindow().entered(), Shell::MainDestination::system);
    ASSERT_TRUE(choose(fakes, delegate, QStringLiteral("Settings…\tCtrl+,")));
    ASSERT_TRUE(composition.settingsWindow().window());
    EXPECT_TRUE(composition.settingsWindow().window()->isVisible());
    EXPECT_EQ(composition.settingsWindow().currentPane(), QStringLiteral("general"));
    delegate.applicationWillTerminate();
}

// Qt keeps every font it drew in, with its glyphs and its mapped file, for
// the life of the thread: once the main window has gone, so have the fonts
// only its pages used.
TEST(Composition, ClosingTheMainWindowLetsGoOfTheFontsOnlyItsPagesUsed)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    // As in a process of its own, whatever ran before in this one.
    QFont::cleanup();
    const QSet<QByteArray> before = mappedFontFiles();
    for (Shell::MainDestination page : {Shell::MainDestination::system, Shell::MainDestination::storage}) {
        composition.mainWindow().show(page);
        composition.mainWindow().window()->grab();
    }
    ASSERT_FALSE((mappedFontFiles() - before).isEmpty());
    composition.mainWindow().window()->close();
    EXPECT_TRUE(eventually([&] { return (mappedFontFiles() - before).isEmpty(); }))
        << QByteArrayList((mappedFontFiles() - before).values()).join(' ').toStdString();
}

// The panel's home page reads the sound output when it is made; a panel with
// every section off has no home page, so nothing asks the sound server.
TEST(Composition, AsksTheSoundServerAtLaunchOnlyForAPanelThatHasSections)
{
    struct Case {
        const char* name;
        std::optional<QList<Core::PanelSectionPreference>> stored;
        bool asked;
    };
    QList<Core::PanelSectionPreference> everyOneOff = Core::PanelSectionPreference::defaults();
    for (Core::PanelSectionPreference& section : everyOneOff)
        section.isEnabled = false;
    QList<Core::PanelSectionPreference> oneOn = everyOneOff;
    oneOn.last().isEnabled = true;
    const Case cases[] = {
        {"first launch, sections still to be chosen", std::nullopt, true},
        {"every section off", everyOneOff, false},
        {"one section on", oneOn, true},
    };
    Platform::Fake::FakeBackends& fakes = Platform::Fake::FakeBackends::installed();
    Platform::UserDefaults& store = fakes.settings().userDefaults();
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.name);
        TemporaryHome home;
        store.removeObject(Core::SettingsKeys::panelSections);
        if (tried.stored)
            Core::Defaults(store).setPanelSections(*tried.stored);
        fakes.audio().outputDevices().prepared = false;
        {
            App::Composition composition;
        }
        EXPECT_EQ(fakes.audio().outputDevices().prepared, tried.asked);
    }
    store.removeObject(Core::SettingsKeys::panelSections);
}

// The version the General pane and every problem report show carries the
// build the program was compiled as, not a stand-in for a missing one.
TEST(Composition, TheVersionShownCarriesTheCompiledBuild)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const QString build = Features::WhatsNew::WhatsNewBuild::text();
    ASSERT_FALSE(build.isEmpty());
    const QString version = composition.selfUpdater().currentVersion();
    EXPECT_TRUE(version.endsWith(QStringLiteral(" (") + build + QLatin1Char(')'))) << version.toStdString();
    EXPECT_FALSE(version.contains(QStringLiteral("(?)"))) << version.toStdString();
}

// On a computer without logind, what the person starts says on screen why
// it did not happen, wherever it was started, instead of a log line alone.
TEST(FailuresSaidOnScreen, ASessionActionOrAKeepAwakeThatDoesNotTakeSaysWhy)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    QStringList said;
    composition.hud().island = [&](const QString& text, const QString&, const QColor& tint) {
        if (tint == UI::HUD::errorTint)
            said.append(text);
        return true;
    };
    App::AppDelegate delegate(composition.environment());
    delegate.applicationDidFinishLaunching();
    fakes.desktop().sessionActions().failure = QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown");
    fakes.desktop().idleInhibitor().refusal = QStringLiteral("Nothing here can keep this computer awake.");
    // The catalogue is built afresh at each look, as a view builds it.
    QList<Shell::ControlGroup> groups;
    const auto control = [&composition, &groups](const QString& id) {
        groups = Shell::ControlCatalogue(composition.contributions()).groups(true);
        return findControl(groups, id);
    };

    ASSERT_TRUE(choose(fakes, delegate, QStringLiteral("Lock Screen")));
    ASSERT_TRUE(eventually([&] { return !said.isEmpty(); }));
    EXPECT_EQ(said, QStringList{QStringLiteral("This desktop does not offer a way to lock the screen from here.")});

    said.clear();
    const Shell::Control* keepAwake = control(QStringLiteral("keepAwake"));
    ASSERT_TRUE(keepAwake);
    keepAwake->setOn(true);
    EXPECT_EQ(said, QStringList{QStringLiteral("Nothing here can keep this computer awake.")});
    EXPECT_FALSE(control(QStringLiteral("keepAwake"))->isOn());

    said.clear();
    const Shell::Control* presenting = control(QStringLiteral("presentation"));
    ASSERT_TRUE(presenting);
    presenting->setOn(true);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.last(), Features::Presentation::PresentationMode::notKeptAwake);
    EXPECT_FALSE(control(QStringLiteral("presentation"))->isOn()) << "not on while nothing keeps the screen on";
    delegate.applicationWillTerminate();
}

// Where a Shortcut is asked for (the focus and presentation fields), the
// person's scripts stand in: the scripts feature lends the core its list and
// its runner.
TEST(Composition, AShortcutNameRunsTheScriptOfThatFileName)
{
    TemporaryHome home;
    QTemporaryDir marks;
    ASSERT_TRUE(marks.isValid());
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const QString folder = Base::ApplicationSupport::subdirectory(QStringLiteral("Scripts"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile script(QDir(folder).filePath(QStringLiteral("focus-on.sh")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch '" + QFile::encodeName(marks.filePath(QStringLiteral("ran"))) + "'\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    Core::ShortcutRunner& runner = composition.core().shortcutRunner();
    EXPECT_EQ(runner.names(), QStringList{QStringLiteral("focus-on.sh")});
    runner.run(QStringLiteral(" focus-on.sh "));
    EXPECT_TRUE(eventually([&] { return QFile::exists(marks.filePath(QStringLiteral("ran"))); }));
}
