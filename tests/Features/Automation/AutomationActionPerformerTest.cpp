#include "Features/Automation/AutomationActionPerformer.h"

#include "Features/Automation/AutomationAction.h"
#include "Features/Automation/AutomationContext.h"
#include "Features/Scripts/ScriptPath.h"
#include "Features/Scripts/ScriptRunner.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Desktop/Fake/FakeNotifier.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <climits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Features::Automation;
using A = AutomationAction;

namespace {

// A performer over a scripts folder of the test's own, fakes and hooks that
// record what they were asked.
struct PerformerRig {
    QTemporaryDir root;
    QString folder = root.filePath(QStringLiteral("Scripts"));
    Platform::Fake::FakeApplicationCatalogue catalogue;
    Platform::Fake::FakeNotifier notifier;
    Features::Scripts::ScriptPath path{[] { return std::optional<QString>(); }};
    Features::Scripts::ScriptRunner runner{path};
    std::optional<qint64> awakeSeconds = -1;
    QStringList copied;
    QStringList pasted;
    bool trusted = true;
    bool selfInFront = false;
    std::unique_ptr<AutomationActionPerformer> performer;

    PerformerRig()
    {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AutomationActionPerformer::Services services;
        services.keepAwake = [this](std::optional<qint64> seconds) {
            awakeSeconds = seconds;
            return std::optional<QString>();
        };
        services.accessibilityTrusted = [this] { return trusted; };
        services.selfInFront = [this] { return selfInFront; };
        services.copy = [this](const QString& text) { copied.append(text); };
        services.paste = [this](const QString& text) {
            pasted.append(text);
            return true;
        };
        performer = std::make_unique<AutomationActionPerformer>(services, catalogue, notifier, folder, &runner, nullptr);
        performer->setScriptDeadline(std::chrono::milliseconds(1000));
    }

    void script(const QString& name, const QByteArray& text, bool executable = true) const
    {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        file.setPermissions(permissions);
    }

    std::optional<QString> perform(const A& step, const AutomationContext& context = {})
    {
        std::optional<std::optional<QString>> answer;
        performer->perform(step, context, [&](std::optional<QString> failure) { answer = failure; });
        EXPECT_TRUE(eventually([&] { return answer.has_value(); }));
        return answer.value_or(QStringLiteral("no answer"));
    }
    Base::Result<QString> forResult(const QString& file, const std::optional<QString>& argument = {})
    {
        std::optional<Base::Result<QString>> answer;
        performer->runForResult(file, argument, [&](Base::Result<QString> output) { answer = std::move(output); });
        EXPECT_TRUE(eventually([&] { return answer.has_value(); }, 5000));
        return answer.value_or(Base::failure(QStringLiteral("no answer")));
    }
    std::optional<QString> use(const QString& result, const A& step)
    {
        std::optional<std::optional<QString>> answer;
        performer->use(result, step, [&](std::optional<QString> failure) { answer = failure; });
        return answer.value_or(QStringLiteral("no answer"));
    }
};

} // namespace

TEST(AutomationActionPerformer, ScriptsRunForTheirResultAsFilesOfTheFolder)
{
    PerformerRig rig;
    rig.script(QStringLiteral("hello"), "#!/bin/sh\nprintf 'hello\\n'\n");
    rig.script(QStringLiteral("two"), "#!/bin/sh\necho printed\nexit 2\n");
    rig.script(QStringLiteral("silent"), "#!/bin/sh\nexit 0\n");
    rig.script(QStringLiteral("sleeper"), "#!/bin/sh\nsleep 20\n");
    rig.script(QStringLiteral("nointerpreter"), "echo no interpreter line\n");
    rig.script(QStringLiteral("plain"), "#!/bin/sh\necho hi\n", false);
    rig.script(QStringLiteral("count"), "#!/bin/sh\nprintf '%s:%s' \"$#\" \"$1\"\n");
    {
        QFile outside(rig.root.filePath(QStringLiteral("x")));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("#!/bin/sh\necho escaped\n");
        outside.close();
        outside.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    EXPECT_EQ(*rig.forResult(QStringLiteral("hello")), QStringLiteral("hello"));
    EXPECT_EQ(rig.forResult(QStringLiteral("two")).error(), QStringLiteral("Exited with status 2"));
    EXPECT_EQ(*rig.forResult(QStringLiteral("silent")), QString());
    EXPECT_EQ(rig.forResult(QStringLiteral("sleeper")).error(), QStringLiteral("Timed out after 1 seconds and was stopped"));
    EXPECT_FALSE(rig.forResult(QStringLiteral("nointerpreter")).error().isEmpty());
    EXPECT_EQ(rig.forResult(QStringLiteral("plain")).error(), QStringLiteral("Not executable. Run chmod +x on it first."));
    EXPECT_EQ(rig.forResult(QStringLiteral("../x")).error(), QStringLiteral("../x is not in the scripts folder"));
    EXPECT_EQ(rig.forResult(QStringLiteral("missing")).error(), QStringLiteral("missing is not in the scripts folder"));

    // The result is one argument, never read by a shell.
    const QString sneaky = QStringLiteral("$(touch %1) two words").arg(rig.root.filePath(QStringLiteral("touched")));
    EXPECT_EQ(*rig.forResult(QStringLiteral("count"), sneaky), QStringLiteral("1:") + sneaky);
    EXPECT_FALSE(QFileInfo::exists(rig.root.filePath(QStringLiteral("touched"))));
}

TEST(AutomationActionPerformer, RunScriptSplitsItsArgumentsWithoutAShell)
{
    PerformerRig rig;
    rig.script(QStringLiteral("args"), "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(rig.perform(A::RunScript{QStringLiteral("args"), QStringLiteral("\"open")}), QStringLiteral("Its arguments do not parse"));
    EXPECT_EQ(rig.perform(A::RunScript{QStringLiteral("../args"), QString()}), QStringLiteral("../args is not in the scripts folder"));
    EXPECT_EQ(rig.perform(A::RunScript{QStringLiteral("args"), QStringLiteral("'$(touch x)'")}), std::nullopt);
    EXPECT_EQ(rig.runner.arguments(), QStringList{QStringLiteral("$(touch x)")});
    EXPECT_EQ(rig.perform(A::RunScript{QStringLiteral("args"), QString()}), QStringLiteral("Another script is already running"));
    rig.runner.stop();
}

TEST(AutomationActionPerformer, StepsCheckTheirValuesBeforeTheServices)
{
    PerformerRig rig;
    EXPECT_EQ(rig.perform(A::KeepAwake{30}), std::nullopt);
    EXPECT_EQ(rig.awakeSeconds, 1800);
    EXPECT_EQ(rig.perform(A::KeepAwake{}), std::nullopt);
    EXPECT_EQ(rig.awakeSeconds, std::nullopt);
    EXPECT_EQ(rig.perform(A::KeepAwake{INT_MAX}), std::nullopt);
    EXPECT_EQ(rig.awakeSeconds, qint64(INT_MAX) * 60);
    EXPECT_EQ(rig.perform(A::KeepAwake{0}), QStringLiteral("Keep awake needs at least one minute"));
    EXPECT_EQ(rig.perform(A::KeepAwake{-5}), QStringLiteral("Keep awake needs at least one minute"));
    rig.trusted = false;
    EXPECT_EQ(rig.perform(A::ApplyLayout{QUuid::createUuid(), QStringLiteral("Work")}), QStringLiteral("Needs an X11 session and a window manager"));
    rig.trusted = true;
    EXPECT_EQ(rig.perform(A::ApplyLayout{QUuid::createUuid(), QStringLiteral("Work")}), QStringLiteral("Not available on this system"));
    EXPECT_EQ(rig.perform(A::CopyResult{}), QStringLiteral("This step needs the rule's result"));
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
    rig.trusted = false;
    EXPECT_EQ(rig.use(QStringLiteral("secret"), A::PasteResult{}), QStringLiteral("Needs an X11 session"));
    rig.trusted = true;
    rig.selfInFront = true;
    EXPECT_EQ(rig.use(QStringLiteral("secret"), A::PasteResult{}),
              QStringLiteral("Tessary is in front. Run the rule from the palette or a shortcut"));
    EXPECT_TRUE(rig.pasted.isEmpty());
    rig.selfInFront = false;
    EXPECT_EQ(rig.use(QStringLiteral("secret"), A::PasteResult{}), std::nullopt);
    EXPECT_EQ(rig.pasted, QStringList{QStringLiteral("secret")});
}
