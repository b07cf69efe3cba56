#include "Features/QuickActions/QuickActionService.h"
#include "Platform/Desktop/Fake/FakeDesktopSettings.h"
#include "Platform/Desktop/Fake/FakePlasmaColourScheme.h"
#include "Platform/Desktop/Fake/FakeXfconfSettings.h"
#include "Platform/Desktop/Fake/FakeSessionActions.h"
#include "Platform/Desktop/BusXfconfSettings.h"
#include "Platform/Displays/Fake/FakeDisplaySleep.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/PrivateXfconfd.h"
#include "Support/RequireServer.h"

#include <gtest/gtest.h>

#include <QDBusConnection>

using namespace Features::QuickActions;

namespace {

const QString colourScheme = QStringLiteral("org.gnome.desktop.interface color-scheme");
const QString gtk3Hidden = QStringLiteral("org.gtk.Settings.FileChooser show-hidden");
const QString notHere = QStringLiteral("Not available on this computer");

struct QuickRig {
    Platform::Fake::FakeDesktopSettings settings;
    Platform::Fake::FakeSessionActions session;
    Platform::Fake::FakeDisplaySleep displaySleep;
    // On GNOME, whose colour scheme the desktop follows.
    QuickActionService service{DesktopSwitches(settings, nullptr, {QStringLiteral("GNOME")}), session, displaySleep};
};

} // namespace

TEST(QuickActions, NamesAreExactAndCommandTitlesFollowTheState)
{
    for (QuickAction action : QuickActions::all())
        EXPECT_EQ(QuickActions::fromRawValue(QuickActions::rawValue(action)), action);
    EXPECT_FALSE(QuickActions::fromRawValue(QStringLiteral("DarkMode")));
    EXPECT_EQ(QuickActions::all().size(), 10);
    EXPECT_EQ(QuickActions::commandTitle(QuickAction::darkMode, std::nullopt), QStringLiteral("Switch to dark mode"));
    EXPECT_EQ(QuickActions::commandTitle(QuickAction::darkMode, true), QStringLiteral("Switch to light mode"));
    EXPECT_EQ(QuickActions::commandTitle(QuickAction::lockScreen, true), QStringLiteral("Lock the screen"));
}

TEST(QuickActionService, SwitchesAreReadBackAndWrittenAsTheirOpposite)
{
    const struct {
        std::optional<QString> scheme;
        std::optional<bool> dark;
        QString written;
    } schemes[] = {
        {QStringLiteral("prefer-dark"), true, "default"},
        {QStringLiteral("default"), false, "prefer-dark"},
        {QStringLiteral("prefer-light"), false, "prefer-dark"},
        {std::nullopt, std::nullopt, {}},
    };
    for (const auto& c : schemes) {
        QuickRig rig;
        if (c.scheme)
            rig.settings.values.insert(colourScheme, *c.scheme);
        rig.service.refresh();
        EXPECT_EQ(rig.service.states().contains(QuickAction::darkMode), c.dark.has_value());
        EXPECT_EQ(rig.service.states().value(QuickAction::darkMode), c.dark.value_or(false));
        EXPECT_EQ(rig.service.requirement(QuickAction::darkMode), c.dark ? std::nullopt : std::optional(notHere));
        rig.service.perform(QuickAction::darkMode);
        EXPECT_EQ(rig.settings.writes, c.dark ? QStringList{colourScheme + u'=' + c.written} : QStringList{});
        // Read back at once.
        if (c.dark) {
            EXPECT_EQ(rig.service.states().value(QuickAction::darkMode), !*c.dark);
        }
    }

    // Hidden files follow the first file manager key this computer has; a
    // press before any reading shows them.
    QuickRig rig;
    rig.settings.values.insert(gtk3Hidden, false);
    rig.service.perform(QuickAction::hiddenFiles);
    EXPECT_EQ(rig.settings.writes, QStringList{gtk3Hidden + QStringLiteral("=true")});
    EXPECT_EQ(rig.service.states().value(QuickAction::hiddenFiles), true);
    rig.settings.refusing = true;
    rig.service.perform(QuickAction::hiddenFiles);
    EXPECT_EQ(rig.service.lastError(), QStringLiteral("Could not write the file manager's preference."));

    for (QuickAction missing : {QuickAction::desktopIcons, QuickAction::fixedSpaces, QuickAction::keyboardLight}) {
        EXPECT_EQ(rig.service.requirement(missing), notHere);
        rig.service.perform(missing);
    }
    EXPECT_EQ(rig.settings.writes.size(), 2);
}

TEST(QuickActionService, EjectingWaitsForTheLentVolumesAndTheDrawnRequirementIsTheLastCount)
{
    QuickRig rig;
    EXPECT_EQ(rig.service.requirement(QuickAction::ejectAll), QStringLiteral("Not available"));
    rig.service.perform(QuickAction::ejectAll);

    int ejectable = 0;
    int ejected = 0;
    rig.service.setVolumes({[&] { return ejectable; }, [&] { ++ejected; }});
    rig.service.refresh();
    EXPECT_EQ(rig.service.displayedRequirement(QuickAction::ejectAll), QStringLiteral("Nothing to eject"));
    rig.service.perform(QuickAction::ejectAll);
    EXPECT_EQ(ejected, 0);

    ejectable = 2;
    EXPECT_EQ(rig.service.displayedRequirement(QuickAction::ejectAll), QStringLiteral("Nothing to eject"));
    EXPECT_EQ(rig.service.requirement(QuickAction::ejectAll), std::nullopt);
    rig.service.perform(QuickAction::ejectAll);
    EXPECT_EQ(ejected, 1);
}

TEST(QuickActionService, SessionRequestsReportTheirFailureUntilTheNextAction)
{
    const struct {
        QuickAction action;
        QString request;
        QString failure;
    } cases[] = {
        {QuickAction::lockScreen, "lock", "This desktop does not offer a way to lock the screen from here."},
        {QuickAction::sleepMac, "suspend", "Could not put this computer to sleep."},
        {QuickAction::screenSaver, "screenSaver", "Could not start the screen saver."},
        {QuickAction::sleepDisplay, {}, "Could not put the display to sleep."},
    };
    for (const auto& c : cases) {
        QuickRig rig;
        rig.session.failure = rig.displaySleep.failure = QStringLiteral("org.freedesktop.DBus.Error.NoReply");
        rig.service.perform(c.action);
        EXPECT_EQ(rig.service.lastError(), c.failure);
        EXPECT_FALSE(rig.service.isBusy());
        rig.session.failure.clear();
        rig.displaySleep.failure.clear();
        rig.service.perform(c.action);
        EXPECT_FALSE(rig.service.lastError());
        const QStringList requested = c.request.isEmpty() ? QStringList() : QStringList({c.request, c.request});
        EXPECT_EQ(rig.session.requests, requested);
        EXPECT_EQ(rig.displaySleep.requests, c.request.isEmpty() ? 2 : 0);

        // A service that did not answer is named, not the action taken for missing.
        const QString silence = QStringLiteral("The login manager (logind) did not answer.");
        rig.session.failure = rig.displaySleep.failure = silence;
        rig.service.perform(c.action);
        EXPECT_EQ(rig.service.lastError(), silence);
        rig.session.failure.clear();
        rig.displaySleep.failure.clear();
    }
}

// Where no service locks the screen, the lock's row says so from the first
// reading rather than after a press; it is offered again once one is there.
TEST(QuickActionService, LockingSaysBeforeAPressWhenNoServiceLocksTheScreen)
{
    QuickRig rig;
    rig.session.offersLock = false;
    int changes = 0;
    QObject::connect(&rig.service, &QuickActionService::changed, [&] { ++changes; });
    rig.service.refresh();
    EXPECT_EQ(rig.service.displayedRequirement(QuickAction::lockScreen), QStringLiteral("No screen lock on this desktop"));
    EXPECT_GT(changes, 0) << "the tile and the rows are redrawn";
    rig.service.perform(QuickAction::lockScreen);
    EXPECT_TRUE(rig.session.requests.isEmpty());

    rig.session.offersLock = true;
    rig.service.refresh();
    EXPECT_EQ(rig.service.displayedRequirement(QuickAction::lockScreen), std::nullopt);
    rig.service.perform(QuickAction::lockScreen);
    EXPECT_EQ(rig.session.requests, QStringList{QStringLiteral("lock")});
}

// The desktop icons switch where the desktop has its own key; Plasma's dark
// mode is busy until its tool answers, and a refusal is the usual sentence.
TEST(QuickActionService, DesktopIconsAndPlasmasDarkModeGoThroughTheDesktopsOwnSettings)
{
    Platform::Fake::FakeDesktopSettings settings;
    Platform::Fake::FakeXfconfSettings xfconf;
    Platform::Fake::FakePlasmaColourScheme plasma;
    Platform::Fake::FakeSessionActions session;
    Platform::Fake::FakeDisplaySleep displaySleep;
    QuickActionService xfce{DesktopSwitches(settings, &xfconf, {"XFCE"}), session, displaySleep};
    xfce.refresh();
    EXPECT_EQ(xfce.requirement(QuickAction::desktopIcons), std::nullopt);
    EXPECT_EQ(xfce.states().value(QuickAction::desktopIcons), true);
    xfce.perform(QuickAction::desktopIcons);
    EXPECT_EQ(xfce.states().value(QuickAction::desktopIcons), false) << "read back at once";
    xfconf.refusing = true;
    xfce.perform(QuickAction::desktopIcons);
    EXPECT_EQ(xfce.lastError(), QStringLiteral("Could not write the desktop preference."));

    plasma.scheme = QStringLiteral("BreezeLight");
    QuickActionService kde{DesktopSwitches(settings, nullptr, {"KDE"}, {}, &plasma), session, displaySleep};
    kde.perform(QuickAction::darkMode);
    EXPECT_EQ(plasma.applied, QStringList{"BreezeDark"});
    EXPECT_EQ(kde.states().value(QuickAction::darkMode), true);
    EXPECT_FALSE(kde.isBusy());
    plasma.refusing = true;
    kde.perform(QuickAction::darkMode);
    EXPECT_EQ(kde.lastError(), QStringLiteral("Could not switch the appearance."));
    EXPECT_TRUE(settings.writes.isEmpty()) << "GNOME's key is not Plasma's";
}

// On Xfce, Thunar's own hidden-files property in xfconf; with xfconfd
// stopped (SIGSTOP) the switch says the settings service did not answer,
// as Do Not Disturb does, and reads back as it was.
TEST(QuickActionService, OnXfceAStalledSettingsServiceIsSaidWhenASwitchIsPressed)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    PrivateXfconfd xfconfd(bus.address());
    REQUIRE_SERVER(xfconfd);
    ASSERT_TRUE(xfconfd.set(QStringLiteral("thunar"), QStringLiteral("/last-show-hidden"), QStringLiteral("bool"),
                            QStringLiteral("false")));
    const QString connection = QStringLiteral("tessary-quick-xfconf");
    {
        Platform::Linux::BusXfconfSettings xfconf(QDBusConnection::connectToBus(bus.address(), connection), true);
        Platform::Fake::FakeDesktopSettings settings;
        Platform::Fake::FakeSessionActions session;
        Platform::Fake::FakeDisplaySleep displaySleep;
        QuickActionService service(DesktopSwitches(settings, &xfconf, {QStringLiteral("XFCE")}), session, displaySleep);
        QObject::connect(&xfconf, &Platform::XfconfSettings::changed, &service, &QuickActionService::refresh);
        QObject::connect(&xfconf, &Platform::XfconfSettings::refused, &service, &QuickActionService::xfceWriteRefused);
        QStringList said;
        QObject::connect(&service, &QuickActionService::failed, [&](const QString& sentence) { said.append(sentence); });
        service.refresh();
        ASSERT_TRUE(eventually([&] { return xfconf.read(QStringLiteral("thunar"), QStringLiteral("/last-show-hidden")).has_value(); }));
        EXPECT_EQ(service.states().value(QuickAction::hiddenFiles, true), false);

        xfconfd.stall();
        service.perform(QuickAction::hiddenFiles);
        const QString silence = QStringLiteral("Xfce's settings service (xfconfd) did not answer.");
        EXPECT_TRUE(eventually([&] { return said.contains(silence); })) << said.join(u'|').toStdString();
        EXPECT_EQ(service.lastError(), silence);
        xfconfd.resume();
        EXPECT_TRUE(eventually([&] { return xfconfd.get(QStringLiteral("thunar"), QStringLiteral("/last-show-hidden")).has_value(); }));
    }
    QDBusConnection::disconnectFromBus(connection);
}

