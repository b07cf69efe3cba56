#include "Features/Windows/UI/QuitOnCloseSettingsSection.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Windows/QuitOnCloseService.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ShownPicture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Features::Windows;

namespace {

Platform::RunningApplication editor()
{
    Platform::RunningApplication application;
    application.identifier = QStringLiteral("org.example.Editor");
    application.name = QStringLiteral("Editor");
    application.pid = 42;
    application.isRegular = true;
    application.windows = {0x100};
    return application;
}

struct QuitOnCloseSectionFixture : testing::Test {
    std::unique_ptr<QuitOnCloseSettingsSection> make()
    {
        return std::make_unique<QuitOnCloseSettingsSection>(QuitOnCloseSettingsSection::Dependencies{
            .rules = defaults.rules(),
            .service = service,
            .running = running,
            .windowManagerRuns = [this] { return managed; },
            .reconcile = [this] {
                if (defaults.rules().read(WindowsSettings::quitOnCloseEnabled))
                    service.start();
                else
                    service.stop();
            },
            .nameOf = [](const QString& identifier) {
                return identifier == QStringLiteral("org.example.Editor") ? QStringLiteral("Editor") : identifier;
            },
            .chooseApps = [this](QWidget*) { return chosen; },
            .ownIdentifier = QStringLiteral("tessary"),
        });
    }
    QStringList stored() { return defaults.rules().read(WindowsSettings::quitOnCloseApps); }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeAppQuit quitter;
    QuitOnCloseService service{{running, quitter,
                                [this] {
                                    const QStringList apps = stored();
                                    return QuitOnClosePolicy{
                                        QuitOnClosePolicy::modeNamed(
                                            defaults.rules().read(WindowsSettings::quitOnCloseMode)),
                                        QSet<QString>(apps.cbegin(), apps.cend())};
                                },
                                QStringLiteral("tessary"), [](int, std::function<void()>) {},
                                [](qint32) { return true; }}};
    bool managed = true;
    std::optional<QStringList> chosen;
};

} // namespace

TEST_F(QuitOnCloseSectionFixture, StartsOffWithTheEmptyLineAndFollowsTheModeAndSwitch)
{
    auto section = make();
    EXPECT_FALSE(section->enabledSwitch()->isChecked());
    EXPECT_EQ(section->modePicker()->currentText(), QStringLiteral("Only these apps"));
    EXPECT_EQ(section->shownEmptyLine(), QStringLiteral("No apps chosen, so nothing is quit."));
    EXPECT_EQ(section->shownStatus(), QString());
    EXPECT_FALSE(section->showsWarning());

    section->modePicker()->setCurrentIndex(1);
    EXPECT_EQ(defaults.rules().read(WindowsSettings::quitOnCloseMode), QStringLiteral("allExcept"));
    EXPECT_EQ(section->shownEmptyLine(),
              QStringLiteral("No exceptions, so every app with a task bar icon quits when its last window closes."));

    running.setApplications({editor()});
    section->enabledSwitch()->setChecked(true);
    EXPECT_TRUE(service.isRunning());
    EXPECT_EQ(section->shownStatus(), QStringLiteral("Watching 1 app now."));
    section->enabledSwitch()->setChecked(false);
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(section->shownStatus(), QString());
}

TEST_F(QuitOnCloseSectionFixture, WithoutAWindowManagerTheSwitchWarnsInsteadOfCounting)
{
    managed = false;
    defaults.rules().write(WindowsSettings::quitOnCloseApps,
                           {QStringLiteral("org.example.Editor"), QStringLiteral("org.example.Gone")});
    auto section = make();
    section->enabledSwitch()->setChecked(true);
    EXPECT_TRUE(section->showsWarning());
    EXPECT_EQ(section->shownStatus(), QString());
    EXPECT_EQ(section->shownApps(), (QStringList{"Editor", "org.example.Gone"}));
    shownPicture(*section, {520, 0}, QStringLiteral("quit-on-close-warning-and-list.png"));
}

TEST_F(QuitOnCloseSectionFixture, AddingAndRemovingSaveTheListAndRetellTheService)
{
    running.setApplications({editor()});
    defaults.rules().write(WindowsSettings::quitOnCloseEnabled, true);
    service.start();
    // An older stored list may hold an app twice.
    defaults.rules().write(WindowsSettings::quitOnCloseApps,
                           {QStringLiteral("org.example.Gone"), QStringLiteral("org.example.Gone")});
    auto section = make();
    EXPECT_EQ(section->shownApps(), (QStringList{"org.example.Gone", "org.example.Gone"}));
    EXPECT_EQ(section->shownEmptyLine(), QString());

    section->runningMenu()->aboutToShow();
    ASSERT_EQ(section->runningMenu()->actions().size(), 1);
    EXPECT_EQ(section->runningMenu()->actions().first()->text(), QStringLiteral("Editor"));
    section->runningMenu()->actions().first()->trigger();
    EXPECT_EQ(stored(), (QStringList{"org.example.Gone", "org.example.Gone", "org.example.Editor"}));
    EXPECT_EQ(service.watchedCount(), 1) << "the service took up the new list";
    section->runningMenu()->aboutToShow();
    EXPECT_TRUE(section->runningMenu()->actions().isEmpty()) << "listed apps are not offered";

    section->removeApp(QStringLiteral("org.example.Gone"));
    EXPECT_EQ(stored(), QStringList{"org.example.Editor"});
    EXPECT_EQ(section->shownApps(), QStringList{"Editor"});

    chosen = QStringList{QStringLiteral("org.example.Editor")};
    section->addAppButton()->click();
    EXPECT_EQ(stored(), QStringList{"org.example.Editor"}) << "already listed";
    chosen.reset();
    section->addAppButton()->click();
    EXPECT_EQ(stored(), QStringList{"org.example.Editor"});
    section->removeApp(QStringLiteral("org.example.Editor"));
    EXPECT_EQ(service.watchedCount(), 0);
}
