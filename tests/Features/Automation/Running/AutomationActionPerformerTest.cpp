#include "Features/Automation/Running/AutomationActionPerformer.h"

#include "Features/Automation/Rules/AutomationAction.h"
#include "Features/Automation/Running/AutomationContext.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Desktop/Fake/FakeNotifier.h"
#include "Shell/Contributions.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <climits>

#include <QFile>
#include <QTemporaryDir>

using namespace Features::Automation;
using A = AutomationAction;

namespace {

// A performer over fakes, with stand-ins for the steps other features bring
// that record what they were handed.
struct PerformerRig {
    Platform::Fake::FakeApplicationCatalogue catalogue;
    Platform::Fake::FakeNotifier notifier;
    Shell::Contributions contributions;
    QList<std::pair<Shell::AutomationStepKind, Shell::AutomationStepInput>> handed;
    QStringList copied;
    bool trusted = true;
    bool selfInFront = false;
    std::unique_ptr<AutomationActionPerformer> performer;

    PerformerRig()
    {
        AutomationActionPerformer::Services services;
        services.accessibilityTrusted = [this] { return trusted; };
        services.selfInFront = [this] { return selfInFront; };
        services.copy = [this](const QString& text) { copied.append(text); };
        performer = std::make_unique<AutomationActionPerformer>(services, contributions, catalogue, notifier);
    }

    // A stand-in for the feature that carries out `kind`.
    void bring(Shell::AutomationStepKind kind, std::optional<QString> failure = std::nullopt)
    {
        contributions.add(Shell::Contributions::AutomationStep{
            kind, [this, kind, failure](const Shell::AutomationStepInput& input) -> Base::Result<void> {
                handed.append({kind, input});
                if (failure)
                    return Base::failure(*failure);
                return {};
            }});
    }

    std::optional<QString> perform(const A& step, const AutomationContext& context = {})
    {
        std::optional<std::optional<QString>> answer;
        performer->perform(step, context, [&](Base::Result<void> outcome) {
            answer = outcome ? std::nullopt : std::optional(outcome.error());
        });
        EXPECT_TRUE(eventually([&] { return answer.has_value(); }));
        return answer.value_or(QStringLiteral("no answer"));
    }
    std::optional<QString> use(const QString& result, const A& step)
    {
        std::optional<std::optional<QString>> answer;
        performer->use(result, step, [&](Base::Result<void> outcome) {
            answer = outcome ? std::nullopt : std::optional(outcome.error());
        });
        return answer.value_or(QStringLiteral("no answer"));
    }
};

} // namespace

// Each step another feature carries out reaches that feature's contribution
// with what the step holds, and answers with its sentence.
TEST(AutomationActionPerformer, StepsOfOtherFeaturesReachTheirContributions)
{
    using K = Shell::AutomationStepKind;
    PerformerRig rig;
    const QUuid layout = QUuid::createUuid();
    const QList<A> steps{A::SetAppVolume{QStringLiteral("org.gnome.Music"), QStringLiteral("Music"), 40},
                         A::ConnectVPN{QStringLiteral("work-id"), QStringLiteral("Work")},
                         A::DisconnectVPN{QStringLiteral("home-id"), QStringLiteral("Home")},
                         A::SetBrightness{70},
                         A::DarkMode{false},
                         A::ApplyLayout{layout, QStringLiteral("Desk")},
                         A::RunScript{QStringLiteral("deploy"), QStringLiteral("--fast 'two words'")},
                         A::AllowSleep{}};
    for (const A& step : steps)
        EXPECT_EQ(rig.perform(step), QStringLiteral("Not available on this system")) << step.summary().toStdString();
    for (const K kind : {K::appVolume, K::connectVPN, K::disconnectVPN, K::brightness, K::darkMode, K::applyLayout,
                         K::runScript, K::allowSleep})
        rig.bring(kind);
    for (const A& step : steps)
        EXPECT_EQ(rig.perform(step), std::nullopt);
    ASSERT_EQ(rig.handed.size(), 8);
    EXPECT_EQ(rig.handed.at(0).second.id, QStringLiteral("org.gnome.Music"));
    EXPECT_EQ(rig.handed.at(0).second.percent, 40);
    EXPECT_EQ(rig.handed.at(1).first, K::connectVPN);
    EXPECT_EQ(rig.handed.at(1).second.name, QStringLiteral("Work"));
    EXPECT_EQ(rig.handed.at(2).first, K::disconnectVPN);
    EXPECT_EQ(rig.handed.at(2).second.id, QStringLiteral("home-id"));
    EXPECT_EQ(rig.handed.at(3).second.percent, 70);
    EXPECT_FALSE(rig.handed.at(4).second.on);
    EXPECT_EQ(QUuid(rig.handed.at(5).second.id), layout);
    EXPECT_EQ(rig.handed.at(6).second.id, QStringLiteral("deploy"));
    EXPECT_EQ(rig.handed.at(6).second.text, QStringLiteral("--fast 'two words'"));

    PerformerRig failing;
    failing.bring(K::connectVPN, QStringLiteral("Work is no longer configured"));
    EXPECT_EQ(failing.perform(A::ConnectVPN{QStringLiteral("gone"), QStringLiteral("Work")}),
              QStringLiteral("Work is no longer configured"));
}

TEST(AutomationActionPerformer, StepsCheckTheirValuesBeforeTheServices)
{
    using K = Shell::AutomationStepKind;
    PerformerRig rig;
    rig.bring(K::keepAwake);
    rig.bring(K::applyLayout);
    const auto seconds = [&rig] { return rig.handed.last().second.seconds; };
    EXPECT_EQ(rig.perform(A::KeepAwake{30}), std::nullopt);
    EXPECT_EQ(seconds(), 1800);
    EXPECT_EQ(rig.perform(A::KeepAwake{}), std::nullopt);
    EXPECT_EQ(seconds(), std::nullopt);
    EXPECT_EQ(rig.perform(A::KeepAwake{INT_MAX}), std::nullopt);
    EXPECT_EQ(seconds(), qint64(INT_MAX) * 60);
    rig.handed.clear();
    EXPECT_EQ(rig.perform(A::KeepAwake{0}), QStringLiteral("Keep awake needs at least one minute"));
    EXPECT_EQ(rig.perform(A::KeepAwake{-5}), QStringLiteral("Keep awake needs at least one minute"));
    rig.trusted = false;
    EXPECT_EQ(rig.perform(A::ApplyLayout{QUuid::createUuid(), QStringLiteral("Work")}), QStringLiteral("Needs an X11 session and a window manager"));
    EXPECT_TRUE(rig.handed.isEmpty()) << "refused before the feature is asked";
    rig.trusted = true;
    EXPECT_EQ(rig.perform(A::CopyResult{}), QStringLiteral("This step needs the rule's result"));
    EXPECT_EQ(rig.perform(A::SetOutputVolume{20}), QStringLiteral("Not available on this system"));
    EXPECT_EQ(rig.perform(A::OpenApp{QStringLiteral("../../bin/sh"), QStringLiteral("Shell")}), QStringLiteral("Shell is not installed"));
    EXPECT_TRUE(rig.catalogue.launched().isEmpty());
}

TEST(AutomationActionPerformer, OpenAppStartsTheDesktopEntryOfItsId)
{
    PerformerRig rig;
    QTemporaryDir entries;
    QFile entry(entries.filePath(QStringLiteral("org.gnome.Terminal.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nExec=true\n");
    entry.close();
    rig.catalogue.setFolders({entries.path()});
    EXPECT_EQ(rig.perform(A::OpenApp{QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal")}), std::nullopt);
    EXPECT_EQ(rig.catalogue.launched(), QStringList{entry.fileName()});
    EXPECT_EQ(AutomationActionPerformer::entryFile(QStringLiteral(".."), {entries.path()}), std::nullopt);
}

TEST(AutomationActionPerformer, NotificationsFillTheirTextsAndNeedAServer)
{
    PerformerRig rig;
    AutomationContext context;
    context.battery = 19;
    EXPECT_EQ(rig.perform(A::Notify{QString(), QStringLiteral("Battery at {battery}")}, context), std::nullopt);
    ASSERT_EQ(rig.notifier.posted.size(), 1);
    EXPECT_EQ(rig.notifier.posted.first().title, QStringLiteral("Tessary"));
    EXPECT_EQ(rig.notifier.posted.first().body, QStringLiteral("Battery at 19%"));
    // A notification the server refuses after it was posted fails the step.
    rig.notifier.refusal = QStringLiteral("Too many notifications");
    EXPECT_EQ(rig.perform(A::Notify{QStringLiteral("t"), QString()}), QStringLiteral("Too many notifications"));
    rig.notifier.refusal = QString();
    EXPECT_EQ(rig.perform(A::Notify{QStringLiteral("t"), QString()}), QStringLiteral("The notification server refused it"));
    rig.notifier.refusal.reset();
    rig.notifier.reachable = false;
    EXPECT_EQ(rig.perform(A::Notify{QStringLiteral("t"), QString()}), QStringLiteral("No notification server is running"));
}

TEST(AutomationActionPerformer, ResultsAreUsedOnlyWhenItIsSafe)
{
    PerformerRig rig;
    EXPECT_EQ(rig.use(QStringLiteral("text"), A::CopyResult{}), std::nullopt);
    EXPECT_EQ(rig.copied, QStringList{QStringLiteral("text")});
    EXPECT_EQ(rig.use(QStringLiteral("\n \n\t\n"), A::ShowResultHUD{}), QStringLiteral("The result is blank"));
    EXPECT_EQ(rig.use(QStringLiteral("two words"), A::OpenResultLink{}), QStringLiteral("The result is not an http or https link"));
    EXPECT_EQ(rig.use(QStringLiteral("x"), A::AllowSleep{}), QStringLiteral("This step does not use the result"));
    EXPECT_EQ(rig.use(QStringLiteral("secret"), A::PasteResult{}), QStringLiteral("Not available on this system"));
    rig.bring(Shell::AutomationStepKind::paste);
    rig.trusted = false;
    EXPECT_EQ(rig.use(QStringLiteral("secret"), A::PasteResult{}), QStringLiteral("Needs an X11 session"));
    rig.trusted = true;
    rig.selfInFront = true;
    EXPECT_EQ(rig.use(QStringLiteral("secret"), A::PasteResult{}),
              QStringLiteral("Tessary is in front. Run the rule from the palette or a shortcut"));
    EXPECT_TRUE(rig.handed.isEmpty());
    rig.selfInFront = false;
    EXPECT_EQ(rig.use(QStringLiteral("secret"), A::PasteResult{}), std::nullopt);
    ASSERT_EQ(rig.handed.size(), 1);
    EXPECT_EQ(rig.handed.first().second.text, QStringLiteral("secret"));
}
