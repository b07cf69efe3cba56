#include "Features/QuickActions/UI/QuickActionsFeature.h"

#include "Core/Services/CoreServices.h"
#include "Features/Disks/DiskService.h"
#include "Features/Displays/KeyboardBacklightService.h"
#include "Features/QuickActions/QuickAction.h"
#include "Features/QuickActions/QuickActionService.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/ContributedSteps.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

// A rule switches dark mode only when the desktop is not already as asked;
// a desktop without the colour scheme says so in the action's words.
TEST(QuickActionsFeature, TheDarkModeStepSwitchesOnlyWhenNeeded)
{
    const QString scheme = QStringLiteral("org.gnome.desktop.interface color-scheme");
    ScopedEnvironment environment;
    environment.set("XDG_CURRENT_DESKTOP", "GNOME");
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    Features::Disks::DiskService disks(features.core().beat(), fakes.storage(), fakes.hardware().driveSMART());
    Features::Displays::KeyboardBacklightService light(fakes.devices().keyboardBacklight());
    features.install<Features::QuickActions::QuickActionsFeature>(fakes, disks, light);
    const auto dark = [&features](bool on) {
        return performContributedStep(features.contributions(), Shell::AutomationStepKind::darkMode, {.on = on});
    };

    EXPECT_EQ(dark(true).error(), QStringLiteral("Not available on this computer"));
    Platform::Fake::FakeDesktopSettings& settings = fakes.desktop().settings();
    settings.values.insert(scheme, QStringLiteral("default"));
    EXPECT_TRUE(dark(true));
    EXPECT_TRUE(dark(true));
    EXPECT_TRUE(dark(false));
    EXPECT_EQ(settings.writes, (QStringList{scheme + QStringLiteral("=prefer-dark"), scheme + QStringLiteral("=default")}));
}

// The Controls tile and its palette row ask the keyboard light's service
// whether there is a light, as its brighter and dimmer rows do, and name the
// power service where it did not answer, redrawn once it is known.
TEST(QuickActionsFeature, TheKeyboardLightTileAndEveryRowAgreeWhetherThereIsALight)
{
    const QString unanswered = QStringLiteral("The power service (UPower) did not answer.");
    const struct {
        const char* name;
        std::optional<double> level;
        QString unanswered;
        std::optional<QString> tile;
        bool redrawn; // the tile read at launch, before the light's first answer, changes
    } cases[] = {
        {"no light", std::nullopt, {}, QStringLiteral("Not available on this computer"), false},
        {"a light", 0.5, {}, std::nullopt, true},
        {"a power service that does not answer", 0.5, unanswered, unanswered, true},
    };
    for (const auto& c : cases) {
        Platform::Fake::FakeBackends fakes;
        fakes.devices().keyboardBacklight().setPresent(c.level);
        fakes.devices().keyboardBacklight().setUnanswered(c.unanswered);
        FeatureTestContext features{fakes};
        Features::Disks::DiskService disks(features.core().beat(), fakes.storage(), fakes.hardware().driveSMART());
        Features::Displays::KeyboardBacklightService light(fakes.devices().keyboardBacklight());
        auto& module = features.install<Features::QuickActions::QuickActionsFeature>(fakes, disks, light);
        for (const Shell::Contributions::Launch& launch : features.contributions().launchSteps()) {
            if (launch.step == Shell::LaunchStep::giveQuickActionsVolumes)
                launch.run();
        }
        const auto tile = [&] {
            return module.service().displayedRequirement(Features::QuickActions::QuickAction::keyboardLight);
        };
        int redrawn = 0;
        QObject::connect(&module.service(), &Features::QuickActions::QuickActionService::changed,
                         [&] { ++redrawn; });
        EXPECT_TRUE(eventually([&] {
            return light.isAvailable() == (c.level && c.unanswered.isEmpty())
                   && (c.unanswered.isEmpty() || light.unanswered()) && (redrawn > 0) == c.redrawn;
        })) << c.name;
        EXPECT_EQ(tile(), c.tile) << c.name << ": " << tile().value_or("none").toStdString();
    }
}

// On Xfce the desktop icons are asked at launch and follow xfconf as it
// tells of a change, with no opening or tap to read them again.
TEST(QuickActionsFeature, XfceSettingsAreReadAgainWhenXfconfTellsOfAChange)
{
    ScopedEnvironment environment;
    environment.set("XDG_CURRENT_DESKTOP", "XFCE");
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    Features::Disks::DiskService disks(features.core().beat(), fakes.storage(), fakes.hardware().driveSMART());
    Features::Displays::KeyboardBacklightService light(fakes.devices().keyboardBacklight());
    auto& quick = features.install<Features::QuickActions::QuickActionsFeature>(fakes, disks, light);
    Features::QuickActions::QuickActionService& service = quick.service();
    for (const Shell::Contributions::Launch& launch : features.contributions().launchSteps())
        launch.run();
    using Features::QuickActions::QuickAction;
    EXPECT_EQ(service.states().value(QuickAction::desktopIcons), true) << "asked at launch: xfdesktop's own default";

    Platform::Fake::FakeXfconfSettings& xfconf = fakes.desktop().xfconfSettings();
    xfconf.values.insert(QStringLiteral("xfce4-desktop /desktop-icons/style"), 0);
    emit xfconf.changed();
    EXPECT_EQ(service.states().value(QuickAction::desktopIcons), false);

    // A switch the daemon did not take after all is said where it was run.
    QStringList said;
    QObject::connect(&service, &Features::QuickActions::QuickActionService::failed,
                     [&](const QString& sentence) { said.append(sentence); });
    emit xfconf.refused(QStringLiteral("xsettings"), QStringLiteral("/Net/ThemeName"),
                        QStringLiteral("Xfce's settings service (xfconfd) did not answer."));
    emit xfconf.refused(QStringLiteral("xfce4-desktop"), QStringLiteral("/desktop-icons/style"), QStringLiteral("Locked."));
    emit xfconf.refused(QStringLiteral("xfwm4"), QStringLiteral("/general/theme"), QStringLiteral("Locked."));
    EXPECT_EQ(said, (QStringList{QStringLiteral("Xfce's settings service (xfconfd) did not answer."),
                                 QStringLiteral("Could not write the desktop preference.")}));
}
