#include "Features/Welcome/UI/WelcomeFeature.h"
#include "Features/Welcome/UI/WelcomeWindowController.h"
#include "Features/Welcome/WelcomeTrayHint.h"

#include "Core/Settings/Defaults.h"
#include "Core/Services/CoreServices.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/StartAtLogin.h"
#include "Shell/Services/WifiNamePermission.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/QtPrinters.h"
#include "Support/ShownPicture.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Features::Welcome::WelcomeFeature;
using Features::Welcome::WelcomePermission;

// The progress dots shown, "lit" for the current step's.
QStringList welcomeDots(const Features::Welcome::WelcomeView& view)
{
    QStringList dots;
    const QString accent = view.palette().color(QPalette::Highlight).name(QColor::HexArgb);
    for (const QLabel* dot : view.progressDots())
        if (!dot->isHidden())
            dots.append(dot->styleSheet().contains(accent) ? QStringLiteral("lit") : QStringLiteral("dim"));
    return dots;
}

// The tour in a composed application on fakes, with clipboard history as a
// preset switch of a stand-in feature.
class WelcomeWindowTest : public ::testing::Test {
protected:
    WelcomeWindowTest()
    {
        features.contributions().add(Shell::Contributions::PresetSwitch{
            Shell::PresetControl::clipboardHistory, [this] { return history; }, [this](bool on) { history = on; }});
        welcome = &features.install<WelcomeFeature>();
    }

    Features::Welcome::WelcomeView& view() { return *welcome->window().view(); }
    bool completed() { return features.defaults().welcomeCompleted(); }

    FeatureTestContext features;
    bool history = false;
    WelcomeFeature* welcome = nullptr;
};

TEST_F(WelcomeWindowTest, APurposeAppliesItsPresetSkipsToTheShortcutAndFinishingOpensThePanel)
{
    ASSERT_TRUE(features.contributions().hubPlace(QStringLiteral("tool.welcome")));
    features.contributions().hubPlace(QStringLiteral("tool.welcome"))->open();
    QWidget* window = welcome->window().window();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(window->size(), QSize(600, 600));
    EXPECT_FALSE(view().primaryButton()->isEnabled());
    EXPECT_FALSE(view().backButton()->isVisible());
    shownPicture(*window, QSize(), QStringLiteral("welcome-purpose"));

    view().pick(Shell::SetupPreset::essential());
    shownPicture(*window, QSize(), QStringLiteral("welcome-purpose-picked"));
    view().pressPrimary();
    EXPECT_EQ(view().flow().step(), 2);
    // Three steps walked, three dots: the second, the shortcut's, lit.
    EXPECT_EQ(welcomeDots(view()), QStringList({"dim", "lit", "dim"}));
    EXPECT_TRUE(history);
    QList<Core::PanelSection> on;
    for (const Core::PanelSectionPreference& entry : features.defaults().panelSections())
        if (entry.isEnabled)
            on.append(entry.section);
    EXPECT_EQ(QSet<Core::PanelSection>(on.cbegin(), on.cend()), Shell::SetupPreset::essential().sections);
    shownPicture(*window, QSize(), QStringLiteral("welcome-shortcut"));

    view().pressBack();
    EXPECT_EQ(view().flow().step(), 0);
    view().pick(std::nullopt);
    view().pressPrimary();
    EXPECT_EQ(view().flow().step(), 1);
    EXPECT_EQ(welcomeDots(view()), QStringList({"dim", "lit", "dim", "dim"}));
    shownPicture(*window, QSize(), QStringLiteral("welcome-sections"));
    view().pressPrimary();
    EXPECT_FALSE(view().pollsPermissions());
    view().pressPrimary();
    EXPECT_EQ(view().flow().step(), 3);
    EXPECT_TRUE(view().pollsPermissions());
    // Clipboard history on and the network section on from the preset.
    EXPECT_EQ(view().shownPermissions(), (QList<WelcomePermission>{WelcomePermission::x11Session,
                                                                   WelcomePermission::wifiName}));
    // Each row is the gate as it is: the fakes run no X11 session, so nothing there reads as allowed.
    QStringList states;
    for (const QLabel* state : window->findChildren<QLabel*>(QStringLiteral("permissionState")))
        states.append(state->text());
    EXPECT_TRUE(states.contains(QStringLiteral("Needs an X11 session"))) << states.join(u'|').toStdString();
    EXPECT_EQ(view().primaryButton()->text(), QStringLiteral("Start Using Tessary"));
    EXPECT_GE(view().primaryButton()->width(),
              view().primaryButton()->fontMetrics().horizontalAdvance(view().primaryButton()->text()) + 32)
        << "its title clear of the border";
    shownPicture(*window, QSize(), QStringLiteral("welcome-permissions"));

    EXPECT_FALSE(completed());
    view().pressPrimary();
    EXPECT_TRUE(completed());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(view().pollsPermissions());
    EXPECT_TRUE(features.context().panel.controller().isVisible());
}

// The panel shows the network section alone, whose Wi-Fi name the last step asks for.
void onlyTheNetworkSection(Core::Defaults& defaults)
{
    QList<Core::PanelSectionPreference> sections = defaults.panelSections();
    for (Core::PanelSectionPreference& entry : sections)
        entry.isEnabled = entry.section == Core::PanelSection::network;
    defaults.setPanelSections(sections);
}

// What the start-at-login and network features would lend.
struct WelcomeStandIns : Shell::StartAtLogin, Shell::WifiNamePermission {
    bool enabled = false;
    State wifi = State::refused;
    int asked = 0;
    std::function<void()> changed;
    bool isEnabled() const override { return enabled; }
    Base::Result<void> setEnabled(bool on) override
    {
        enabled = on;
        return {};
    }
    State state() const override { return wifi; }
    void requestAccess() override { ++asked; }
    void watch(QObject*, std::function<void()> change) override { changed = std::move(change); }
};

// The login switch and the Wi-Fi row work through the services their
// features lend; the last step offers what the other features' stored
// choices want.
TEST(WelcomeLentServices, TheLoginSwitchTheWifiRowAndTheWantedPermissionsComeFromOtherFeatures)
{
    FeatureTestContext features;
    WelcomeStandIns others;
    features.context().services.provide<Shell::StartAtLogin>(others);
    features.context().services.provide<Shell::WifiNamePermission>(others);
    bool captureShortcut = true;
    features.contributions().add(
        Shell::Contributions::PermissionUse{Core::TessaryPermission::screenRecording, [&] { return captureShortcut; }});
    features.contributions().add(Shell::Contributions::PermissionUse{Core::TessaryPermission::camera, [] { return true; }});
    onlyTheNetworkSection(features.defaults());
    auto& welcome = features.install<WelcomeFeature>();
    welcome.show();
    Features::Welcome::WelcomeView& view = *welcome.window().view();
    view.pick(std::nullopt);
    view.pressPrimary();
    ASSERT_EQ(view.flow().step(), 1);
    QCheckBox* login = nullptr;
    for (QCheckBox* box : view.findChildren<QCheckBox*>())
        if (box->accessibleName() == QStringLiteral("Start Tessary when you log in"))
            login = box;
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->isChecked());
    login->click();
    EXPECT_TRUE(others.enabled);

    features.fakes().permissions().permissionProbe().setServiceRuns(QStringLiteral("org.freedesktop.NetworkManager"),
                                                                    true);
    view.pressPrimary();
    view.pressPrimary();
    ASSERT_EQ(view.flow().step(), 3);
    EXPECT_EQ(view.shownPermissions(), (QList<WelcomePermission>{WelcomePermission::x11Session,
                                                                  WelcomePermission::wifiName}));
    QPushButton* openSettings = nullptr;
    // Once NetworkManager has answered that it runs.
    eventually([&] {
        for (QPushButton* button : view.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Open Settings…") && !button->isHidden())
                openSettings = button;
        return openSettings != nullptr;
    });
    ASSERT_TRUE(openSettings) << "a refused Wi-Fi name opens the settings";
    openSettings->click();
    EXPECT_EQ(others.asked, 1);

    // The network's answer redraws the step, which reads the choices again.
    captureShortcut = false;
    others.wifi = Shell::WifiNamePermission::State::allowed;
    ASSERT_TRUE(others.changed);
    others.changed();
    EXPECT_EQ(view.shownPermissions(), QList<WelcomePermission>{WelcomePermission::wifiName});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QPushButton* button : view.findChildren<QPushButton*>())
        EXPECT_NE(button->text(), QStringLiteral("Open Settings…"));
}

TEST_F(WelcomeWindowTest, ClosingStoresCompletedOnlyAndReopeningKeepsTheStep)
{
    welcome->show();
    view().pick(std::nullopt);
    view().pressPrimary();
    welcome->window().window()->close();
    EXPECT_TRUE(completed());
    EXPECT_FALSE(features.context().panel.controller().isVisible());
    welcome->show();
    EXPECT_EQ(view().flow().step(), 1);
    EXPECT_TRUE(view().flow().isPicked(std::nullopt));
}

// Without a tray there is no icon to point at: the first step says how to
// get a tray on this desktop and where Tessary is meanwhile.
TEST_F(WelcomeWindowTest, WithoutATraySaysHowToGetOneAndWhereTessaryIsMeanwhile)
{
    features.fakes().desktop().statusItem().available = false;
    welcome->show();
    const auto* hint = welcome->window().window()->findChild<QLabel*>(QStringLiteral("welcomeTrayHint"));
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->text().contains(QStringLiteral("lives in your tray"))) << hint->text().toStdString();
    EXPECT_EQ(hint->text(), Features::Welcome::WelcomeTrayHint::text(false, qEnvironmentVariable("XDG_CURRENT_DESKTOP")));
    shownPicture(*welcome->window().window(), QSize(), QStringLiteral("welcome-purpose-without-a-tray"));

    // Nor does the sections step point under an icon that is not there.
    view().pick(std::nullopt);
    view().pressPrimary();
    ASSERT_EQ(view().flow().step(), 1);
    QStringList texts;
    for (const QLabel* label : welcome->window().window()->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_FALSE(texts.join(u'\n').contains(QStringLiteral("under the tray icon")));
    EXPECT_TRUE(texts.join(u'\n').contains(Features::Welcome::WelcomeTrayHint::sectionsLead(false)));
}

// The Wi-Fi row says what Settings, Permissions says of NetworkManager, asked
// off the GUI thread: a neutral line until it answers, then the true one.
TEST(WelcomeWifiRow, SaysWhatPermissionsSaysOfNetworkManager)
{
    struct Case {
        const char* machine;
        bool systemBus;
        bool runs;
        QString line;
    };
    const QList<Case> cases{
        {"no system bus", false, false, QStringLiteral("NetworkManager: No system bus")},
        {"NetworkManager stopped", true, false, QStringLiteral("NetworkManager: Not running")},
        {"NetworkManager running", true, true, QStringLiteral("Allowed")},
    };
    for (const Case& machine : cases) {
        SCOPED_TRACE(machine.machine);
        FeatureTestContext features;
        WelcomeStandIns network;
        network.wifi = Shell::WifiNamePermission::State::allowed;
        features.context().services.provide<Shell::WifiNamePermission>(network);
        Platform::Fake::FakePermissionProbe& probe = features.fakes().permissions().permissionProbe();
        const QString networkManager = QStringLiteral("org.freedesktop.NetworkManager");
        probe.systemBusReachable = machine.systemBus;
        probe.setServiceRuns(networkManager, machine.runs);
        probe.hold(networkManager);
        onlyTheNetworkSection(features.defaults());
        auto& welcome = features.install<WelcomeFeature>();
        welcome.show();
        Features::Welcome::WelcomeView& view = *welcome.window().view();
        view.pick(std::nullopt);
        for (int step = 0; step < 3; ++step)
            view.pressPrimary();
        ASSERT_EQ(view.shownPermissions(), QList<WelcomePermission>{WelcomePermission::wifiName});
        const auto shown = [&view] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QList<QLabel*> states = view.findChildren<QLabel*>(QStringLiteral("permissionState"));
            return states.size() == 1 ? states.first()->text() : QString::number(states.size()) + " rows";
        };
        // The bus has not answered: the row neither claims nor denies.
        EXPECT_EQ(shown(), QStringLiteral("NetworkManager: Checking"));
        probe.release(networkManager);
        EXPECT_TRUE(eventually([&] { return shown() == machine.line; })) << shown().toStdString();
        if (!machine.systemBus)
            shownPicture(*welcome.window().window(), QSize(), QStringLiteral("welcome-wifi-without-a-system-bus"));
    }
}

// The shortcut step warns exactly while the palette's owner could not bind
// what the recorder saved: another program holds it.
TEST(WelcomeShortcutStep, WarnsWhileThePaletteShortcutIsTaken)
{
    FeatureTestContext features;
    Core::ShortcutRegistry& registry = features.core().shortcutRegistry();
    const QString owner = QStringLiteral("commandPaletteShortcut");
    features.contributions().add(Shell::Contributions::ShortcutOwner{owner, [&] {
        registry.release(owner);
        if (const auto shortcut = features.defaults().shortcut(Core::SettingsKeys::paletteShortcut))
            registry.registerShortcut(*shortcut, owner, [] {});
    }});
    std::function<void(const std::optional<Core::GlobalShortcut>&)> write;
    features.context().shortcutRecorders.provide(
        [&write](QWidget* parent, const std::optional<QString>&, const QString&, auto,
                 std::function<void(const std::optional<Core::GlobalShortcut>&)> written) {
            write = std::move(written);
            return new QLabel(parent);
        });
    auto& welcome = features.install<WelcomeFeature>();
    welcome.show();
    Features::Welcome::WelcomeView& view = *welcome.window().view();
    view.pick(Shell::SetupPreset::essential());
    view.pressPrimary();
    ASSERT_EQ(view.flow().step(), 2);
    ASSERT_TRUE(write && view.takenWarning());
    const auto warned = [&view] { return !view.takenWarning()->isHidden(); };

    const Core::GlobalShortcut held{40, Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::optionKey,
                                    QStringLiteral("k")};
    const Core::GlobalShortcut free{37, Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::optionKey,
                                    QStringLiteral("l")};
    features.fakes().input().hotKeys().holdElsewhere(held.keyCode, held.carbonModifiers);
    write(free);
    EXPECT_FALSE(warned());
    write(held);
    EXPECT_TRUE(warned());
    shownPicture(*welcome.window().window(), QSize(), QStringLiteral("welcome-shortcut-taken"));
    write(std::nullopt);
    EXPECT_FALSE(warned()) << "nothing set is nothing taken";
    write(free);
    EXPECT_FALSE(warned());
}

} // namespace
