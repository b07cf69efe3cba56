#include "Features/Automation/Running/AutomationActionPerformer.h"

#include "Base/Text/WebLink.h"
#include "Features/Automation/Rules/AutomationAction.h"
#include "Features/Automation/Running/AutomationContext.h"
#include "Features/Automation/AutomationLogic.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Desktop/Notifications/Notifier.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ScriptOutput.h"

#include <QFileInfo>
#include <QPointer>
#include <QUuid>

#include <memory>
#include <utility>

namespace Features::Automation {

namespace {

const QString automationPerformerUnavailable = QStringLiteral("Not available on this system");

template <typename Hook, typename... Args>
Base::Result<void> automationPerformerCall(const Hook& hook, Args&&... args)
{
    if (!hook)
        return Base::failure(automationPerformerUnavailable);
    return hook(std::forward<Args>(args)...);
}

using AutomationElsewhere = std::pair<Shell::AutomationStepKind, Shell::AutomationStepInput>;

// The steps the features they act on carry out, with what each is handed.
std::optional<AutomationElsewhere> automationPerformerElsewhere(const AutomationAction& step)
{
    using A = AutomationAction;
    using K = Shell::AutomationStepKind;
    if (const auto* c = step.as<A::SetAppVolume>())
        return AutomationElsewhere{K::appVolume, {.id = c->desktopID, .name = c->name, .percent = c->percent}};
    if (const auto* c = step.as<A::ConnectVPN>())
        return AutomationElsewhere{K::connectVPN, {.id = c->id, .name = c->name}};
    if (const auto* c = step.as<A::DisconnectVPN>())
        return AutomationElsewhere{K::disconnectVPN, {.id = c->id, .name = c->name}};
    // The file may hold any number: minutes become seconds in 64 bits.
    if (const auto* c = step.as<A::KeepAwake>())
        return AutomationElsewhere{K::keepAwake, {.seconds = c->minutes ? std::optional<qint64>(qint64(*c->minutes) * 60)
                                                                        : std::nullopt}};
    if (step.as<A::AllowSleep>())
        return AutomationElsewhere{K::allowSleep, {}};
    if (const auto* c = step.as<A::SetBrightness>())
        return AutomationElsewhere{K::brightness, {.percent = c->percent}};
    if (const auto* c = step.as<A::DarkMode>())
        return AutomationElsewhere{K::darkMode, {.on = c->dark}};
    if (const auto* c = step.as<A::ApplyLayout>())
        return AutomationElsewhere{K::applyLayout, {.id = c->id.toString(QUuid::WithoutBraces), .name = c->name}};
    if (const auto* c = step.as<A::RunScript>())
        return AutomationElsewhere{K::runScript, {.id = c->file, .text = c->arguments}};
    return std::nullopt;
}

} // namespace

AutomationActionPerformer::AutomationActionPerformer(Services services, const Shell::Contributions& contributions,
                                                     Platform::ApplicationCatalogue& applications,
                                                     Platform::Notifier& notifier, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_contributions(contributions)
    , m_applications(applications)
    , m_notifier(notifier)
{
}

AutomationActionPerformer::~AutomationActionPerformer() = default;

void AutomationActionPerformer::perform(const AutomationAction& step, const AutomationContext& context, Done done)
{
    if (const auto* c = step.as<AutomationAction::Notify>())
        return notify(context.fill(c->title), context.fill(c->body), std::move(done));
    done(automationPerformerElsewhere(step) ? performElsewhere(step) : performHere(step));
}

AutomationActionPerformer::Outcome AutomationActionPerformer::performElsewhere(const AutomationAction& step)
{
    using A = AutomationAction;
    // What the step's values or the system rule out comes before the feature is asked.
    if (const auto* c = step.as<A::KeepAwake>(); c && c->minutes && *c->minutes <= 0)
        return Base::failure(QStringLiteral("Keep awake needs at least one minute"));
    if (step.as<A::ApplyLayout>() && !(m_services.accessibilityTrusted && m_services.accessibilityTrusted()))
        return Base::failure(QStringLiteral("Needs an X11 session and a window manager"));
    const std::optional<AutomationElsewhere> elsewhere = automationPerformerElsewhere(step);
    const Shell::Contributions::AutomationStep* brought = m_contributions.automationStep(elsewhere->first);
    if (!brought || !brought->perform)
        return Base::failure(automationPerformerUnavailable);
    return brought->perform(elsewhere->second);
}

AutomationActionPerformer::Outcome AutomationActionPerformer::performHere(const AutomationAction& step)
{
    using A = AutomationAction;
    const Services& s = m_services;
    if (const auto* c = step.as<A::SetOutputVolume>())
        return automationPerformerCall(s.setOutputVolume, c->percent);
    if (const auto* c = step.as<A::SetOutputDevice>())
        return automationPerformerCall(s.setOutputDevice, c->uid, c->name);
    if (const auto* c = step.as<A::MuteMicrophone>())
        return automationPerformerCall(s.muteMicrophone, c->mute);
    if (const auto* c = step.as<A::OpenApp>())
        return openApp(c->desktopID, c->name);
    if (const auto* c = step.as<A::MenuBarIcons>())
        return automationPerformerCall(s.menuBarIcons, c->show);
    if (step.as<A::Wait>())
        return {};
    return Base::failure(QStringLiteral("This step needs the rule's result"));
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

AutomationActionPerformer::Outcome AutomationActionPerformer::openApp(const QString& id, const QString& name)
{
    const std::optional<QString> entry = entryFile(id, m_applications.folders());
    if (!entry)
        return Base::failure((name.isEmpty() ? id : name) + QStringLiteral(" is not installed"));
    return m_applications.launch(*entry);
}

void AutomationActionPerformer::runForResult(const QString& file, const std::optional<QString>& argument, Printed done)
{
    Shell::ScriptOutput* scripts = m_services.scripts ? m_services.scripts() : nullptr;
    if (!scripts)
        return done(Base::failure(automationPerformerUnavailable));
    scripts->runForResult(file, argument, std::move(done));
}

void AutomationActionPerformer::use(const QString& result, const AutomationAction& step, Done done)
{
    using A = AutomationAction;
    const Services& s = m_services;
    const auto unavailable = [&done] { done(Base::failure(automationPerformerUnavailable)); };
    if (step.as<A::CopyResult>()) {
        if (!s.copy)
            return unavailable();
        s.copy(result);
        return done({});
    }
    if (step.as<A::ShowResultLarge>()) {
        if (!s.showLargeType)
            return unavailable();
        s.showLargeType(result);
        return done({});
    }
    if (step.as<A::ShowResultHUD>()) {
        const QString line = AutomationLogic::hudLine(result);
        if (line.isEmpty())
            return done(Base::failure(QStringLiteral("The result is blank")));
        if (!s.showHUD)
            return unavailable();
        s.showHUD(line);
        return done({});
    }
    if (step.as<A::OpenResultLink>()) {
        const std::optional<QUrl> link = Base::WebLink::parse(result);
        if (!link)
            return done(Base::failure(QStringLiteral("The result is not an http or https link")));
        if (!s.openLink || !s.openLink(*link))
            return done(Base::failure(QStringLiteral("the system could not open the link")));
        return done({});
    }
    if (step.as<A::PasteResult>()) {
        // Both checks come before the clipboard is touched.
        if (!s.accessibilityTrusted || !s.accessibilityTrusted())
            return done(Base::failure(QStringLiteral("Needs an X11 session")));
        if (s.selfInFront && s.selfInFront())
            return done(Base::failure(QStringLiteral("Tessary is in front. Run the rule from the palette or a shortcut")));
        const Shell::Contributions::AutomationStep* paste = m_contributions.automationStep(Shell::AutomationStepKind::paste);
        if (!paste || !paste->perform)
            return unavailable();
        return done(paste->perform({.text = result}));
    }
    done(Base::failure(QStringLiteral("This step does not use the result")));
}

void AutomationActionPerformer::notify(const QString& title, const QString& body, Done done)
{
    if (!m_notifier.canNotify())
        return done(Base::failure(QStringLiteral("No notification server is running")));
    QPointer<AutomationActionPerformer> self(this);
    m_notifier.requestAuthorisation([self, title, body, done = std::move(done)](bool answered) {
        if (!self)
            return;
        if (!answered)
            return done(Base::failure(QStringLiteral("the desktop did not allow Tessary to show notifications")));
        const Platform::DesktopNotification notification{title.isEmpty() ? QStringLiteral("Tessary") : title, body,
                                                         QUuid::createUuid().toString(QUuid::WithoutBraces)};
        // The run hears the server's answer: a refused notification is a failed step.
        auto settled = std::make_shared<bool>(false);
        self->m_notifier.post(
            notification,
            [settled, done](const QString& failure) {
                if (!std::exchange(*settled, true))
                    done(Base::failure(failure.isEmpty() ? QStringLiteral("The notification server refused it") : failure));
            },
            [settled, done] {
                if (!std::exchange(*settled, true))
                    done({});
            });
    });
}

} // namespace Features::Automation
