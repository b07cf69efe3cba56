#include "Features/Automation/AutomationActionPerformer.h"

#include "Base/Log/Log.h"
#include "Base/Text/PlatformWording.h"
#include "Features/Automation/AutomationAction.h"
#include "Features/Automation/AutomationContext.h"
#include "Features/Automation/AutomationLogic.h"
#include "Features/Scripts/ArgumentSplitter.h"
#include "Features/Scripts/ScriptLibrary.h"
#include "Features/Scripts/ScriptPath.h"
#include "Features/Scripts/ScriptRunner.h"
#include "Features/Scripts/ScriptWaiter.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Desktop/Notifier.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>

#include <climits>
#include <memory>
#include <utility>

namespace Features::Automation {

namespace {

const QString automationPerformerUnavailable = QStringLiteral("Not available on this system");

template <typename Hook, typename... Args>
std::optional<QString> automationPerformerCall(const Hook& hook, Args&&... args)
{
    if (!hook)
        return automationPerformerUnavailable;
    return hook(std::forward<Args>(args)...);
}

std::optional<Scripts::UserScript> automationPerformerScript(const QString& folder, const QString& file)
{
    if (file.isEmpty())
        return std::nullopt;
    for (const Scripts::UserScript& script : Scripts::ScriptLibrary::scripts(folder))
        if (script.fileName() == file)
            return script;
    return std::nullopt;
}

} // namespace

AutomationActionPerformer::AutomationActionPerformer(Services services, Platform::ApplicationCatalogue& applications,
                                                     Platform::Notifier& notifier, QString scriptsFolder,
                                                     Scripts::ScriptRunner* runner, Scripts::ScriptPath* path,
                                                     QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_applications(applications)
    , m_notifier(notifier)
    , m_scriptsFolder(std::move(scriptsFolder))
    , m_runner(runner)
    , m_path(path)
{
}

AutomationActionPerformer::~AutomationActionPerformer() = default;

void AutomationActionPerformer::perform(const AutomationAction& step, const AutomationContext& context, Done done)
{
    using A = AutomationAction;
    const Services& s = m_services;
    std::optional<QString> outcome;
    if (const auto* c = step.as<A::SetOutputVolume>())
        outcome = automationPerformerCall(s.setOutputVolume, c->percent);
    else if (const auto* c = step.as<A::SetAppVolume>())
        outcome = automationPerformerCall(s.setAppVolume, c->bundleID, c->percent);
    else if (const auto* c = step.as<A::SetOutputDevice>())
        outcome = automationPerformerCall(s.setOutputDevice, c->uid, c->name);
    else if (const auto* c = step.as<A::MuteMicrophone>())
        outcome = automationPerformerCall(s.muteMicrophone, c->mute);
    else if (const auto* c = step.as<A::ConnectVPN>())
        outcome = automationPerformerCall(s.vpn, c->id, c->name, true);
    else if (const auto* c = step.as<A::DisconnectVPN>())
        outcome = automationPerformerCall(s.vpn, c->id, c->name, false);
    else if (const auto* c = step.as<A::KeepAwake>()) {
        // The file may hold any number: minutes become seconds in 64 bits.
        if (c->minutes && *c->minutes <= 0)
            outcome = QStringLiteral("Keep awake needs at least one minute");
        else
            outcome = automationPerformerCall(s.keepAwake, c->minutes ? std::optional<qint64>(qint64(*c->minutes) * 60)
                                                                      : std::nullopt);
    } else if (step.as<A::AllowSleep>()) {
        if (s.allowSleep)
            s.allowSleep();
        else
            outcome = automationPerformerUnavailable;
    } else if (const auto* c = step.as<A::SetBrightness>())
        outcome = automationPerformerCall(s.setBrightness, c->percent);
    else if (const auto* c = step.as<A::DarkMode>())
        outcome = automationPerformerCall(s.darkMode, c->dark);
    else if (const auto* c = step.as<A::ApplyLayout>()) {
        if (!s.accessibilityTrusted || !s.accessibilityTrusted())
            outcome = QStringLiteral("Needs an X11 session and a window manager");
        else
            outcome = automationPerformerCall(s.applyLayout, c->id, c->name);
    } else if (const auto* c = step.as<A::OpenApp>())
        outcome = openApp(c->bundleID, c->name);
    else if (const auto* c = step.as<A::RunScript>())
        outcome = runScript(c->file, c->arguments);
    else if (const auto* c = step.as<A::Notify>())
        return notify(context.fill(c->title), context.fill(c->body), std::move(done));
    else if (const auto* c = step.as<A::MenuBarIcons>())
        outcome = automationPerformerCall(s.menuBarIcons, c->show);
    else if (step.as<A::Wait>())
        outcome = std::nullopt;
    else
        outcome = QStringLiteral("This step needs the rule's result");
    done(outcome);
}

std::optional<QString> AutomationActionPerformer::entryFile(const QString& id, const QStringList& folders)
{
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || id.contains(QStringLiteral("..")))
        return std::nullopt;
    const QString name = id.endsWith(QStringLiteral(".desktop")) ? id : id + QStringLiteral(".desktop");
    for (const QString& folder : folders) {
        const QFileInfo entry(folder + QLatin1Char('/') + name);
        if (entry.isFile())
            return entry.filePath();
    }
    return std::nullopt;
}

std::optional<QString> AutomationActionPerformer::openApp(const QString& id, const QString& name)
{
    const std::optional<QString> entry = entryFile(id, m_applications.folders());
    if (!entry)
        return (name.isEmpty() ? id : name) + QStringLiteral(" is not installed");
    const Base::Result<void> launched = m_applications.launch(*entry);
    if (!launched)
        return launched.error();
    return std::nullopt;
}

std::optional<QString> AutomationActionPerformer::runScript(const QString& file, const QString& arguments)
{
    const std::optional<Scripts::UserScript> script = automationPerformerScript(m_scriptsFolder, file);
    if (!script)
        return file + QStringLiteral(" is not in the scripts folder");
    const Scripts::ArgumentSplitter::Split split = Scripts::ArgumentSplitter::split(arguments);
    const auto* list = std::get_if<QStringList>(&split);
    if (!list)
        return QStringLiteral("Its arguments do not parse");
    if (!m_runner)
        return automationPerformerUnavailable;
    if (m_runner->state() == Scripts::ScriptRunner::State::running)
        return QStringLiteral("Another script is already running");
    m_runner->run(*script, *list);
    if (m_runner->state() == Scripts::ScriptRunner::State::failed)
        return m_runner->failure();
    return std::nullopt;
}

void AutomationActionPerformer::runForResult(const QString& file, const std::optional<QString>& argument, Printed done)
{
    const std::optional<Scripts::UserScript> script = automationPerformerScript(m_scriptsFolder, file);
    if (!script)
        return done(Base::failure(file + QStringLiteral(" is not in the scripts folder")));
    if (!script->isExecutable)
        return done(Base::failure(QStringLiteral("Not executable. Run chmod +x on it first.")));
    const QStringList arguments = argument ? QStringList{*argument} : QStringList{};
    if (const std::optional<QString> problem = script->runProblem())
        return done(Base::failure(*problem + QLatin1Char('.')));
    if (const std::optional<QString> problem = script->problem(arguments))
        return done(Base::failure(*problem + QLatin1Char('.')));
    QPointer<AutomationActionPerformer> self(this);
    const auto wait = [self, script = *script, arguments, done = std::move(done)](const std::optional<QString>& path) {
        if (!self)
            return;
        QElapsedTimer clock;
        clock.start();
        const qint64 deadlineSeconds = std::chrono::duration_cast<std::chrono::seconds>(self->m_deadline).count();
        Scripts::ScriptWaiter::run(script, arguments, path, self->m_deadline,
                                   [clock, deadlineSeconds, done](const Scripts::ScriptWaiter::Outcome& outcome) {
                                       Base::Log::automation().notice("Waited {} ms for a script", Base::pub(clock.elapsed()));
                                       using Kind = Scripts::ScriptWaiter::Outcome::Kind;
                                       switch (outcome.kind) {
                                       case Kind::finished:
                                           if (outcome.status == 0)
                                               return done(outcome.output);
                                           return done(Base::failure(QStringLiteral("Exited with status %1").arg(outcome.status)));
                                       case Kind::couldNotStart: return done(Base::failure(outcome.output));
                                       case Kind::timedOut:
                                           return done(Base::failure(
                                               QStringLiteral("Timed out after %1 seconds and was stopped").arg(deadlineSeconds)));
                                       }
                                   });
    };
    if (m_path)
        m_path->whenResolved(wait);
    else
        wait(std::nullopt);
}

void AutomationActionPerformer::use(const QString& result, const AutomationAction& step, Done done)
{
    using A = AutomationAction;
    const Services& s = m_services;
    if (step.as<A::CopyResult>()) {
        if (!s.copy)
            return done(automationPerformerUnavailable);
        s.copy(result);
        return done(std::nullopt);
    }
    if (step.as<A::ShowResultLarge>()) {
        if (!s.showLargeType)
            return done(automationPerformerUnavailable);
        s.showLargeType(result);
        return done(std::nullopt);
    }
    if (step.as<A::ShowResultHUD>()) {
        const QString line = AutomationLogic::hudLine(result);
        if (line.isEmpty())
            return done(QStringLiteral("The result is blank"));
        if (!s.showHUD)
            return done(automationPerformerUnavailable);
        s.showHUD(line);
        return done(std::nullopt);
    }
    if (step.as<A::OpenResultLink>()) {
        const std::optional<QUrl> link = AutomationLogic::link(result);
        if (!link)
            return done(QStringLiteral("The result is not an http or https link"));
        if (!s.openLink || !s.openLink(*link))
            return done(Base::PlatformWording::text(QStringLiteral("macOS could not open the link")));
        return done(std::nullopt);
    }
    if (step.as<A::PasteResult>()) {
        // Both checks come before the clipboard is touched.
        if (!s.accessibilityTrusted || !s.accessibilityTrusted())
            return done(QStringLiteral("Needs an X11 session"));
        if (s.selfInFront && s.selfInFront())
            return done(QStringLiteral("Tessary is in front. Run the rule from the palette or a shortcut"));
        if (!s.paste || !s.paste(result))
            return done(QStringLiteral("Could only copy it"));
        return done(std::nullopt);
    }
    done(QStringLiteral("This step does not use the result"));
}

void AutomationActionPerformer::notify(const QString& title, const QString& body, Done done)
{
    if (!m_notifier.canNotify())
        return done(QStringLiteral("No notification server is running"));
    QPointer<AutomationActionPerformer> self(this);
    m_notifier.requestAuthorisation([self, title, body, done = std::move(done)](bool answered) {
        if (!self)
            return;
        if (!answered)
            return done(Base::PlatformWording::text(QStringLiteral("macOS did not allow Tessary to show notifications")));
        const Platform::DesktopNotification notification{title.isEmpty() ? QStringLiteral("Tessary") : title, body,
                                                         QUuid::createUuid().toString(QUuid::WithoutBraces)};
        // The run hears the server's answer: a refused notification is a failed step.
        auto settled = std::make_shared<bool>(false);
        self->m_notifier.post(
            notification,
            [settled, done](const QString& failure) {
                if (!std::exchange(*settled, true))
                    done(failure.isEmpty() ? QStringLiteral("The notification server refused it") : failure);
            },
            [settled, done] {
                if (!std::exchange(*settled, true))
                    done(std::nullopt);
            });
    });
}

} // namespace Features::Automation
