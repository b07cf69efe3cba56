#include "Features/Automation/Sources/AutomationAppSource.h"

#include "Features/Automation/Rules/AutomationEvent.h"
#include "Platform/Applications/RunningApplications.h"

namespace Features::Automation {

AutomationAppSource::AutomationAppSource(Platform::RunningApplications& applications)
    : m_applications(applications)
{
}

AutomationAppSource::~AutomationAppSource()
{
    stop();
}

QMap<QString, QString> AutomationAppSource::current() const
{
    QMap<QString, QString> apps;
    for (const Platform::RunningApplication& app : m_applications.applications()) {
        if (!app.isRegular || !app.identifier || app.identifier->isEmpty())
            continue;
        apps.insert(*app.identifier, app.name.value_or(*app.identifier));
    }
    return apps;
}

void AutomationAppSource::start(Report report)
{
    stop();
    m_report = std::move(report);
    m_connection = QObject::connect(&m_applications, &Platform::RunningApplications::changed, [this] { changed(); });
    m_applications.watch();
    // An empty list may be one not read yet: the first change then only
    // tells where things stand.
    const QMap<QString, QString> apps = current();
    if (!apps.isEmpty())
        m_known = apps;
}

void AutomationAppSource::stop()
{
    QObject::disconnect(m_connection);
    m_known.reset();
    m_report = nullptr;
}

void AutomationAppSource::changed()
{
    const QMap<QString, QString> apps = current();
    if (!m_known) {
        m_known = apps;
        return;
    }
    const QMap<QString, QString> before = *std::exchange(m_known, apps);
    for (auto it = apps.cbegin(); it != apps.cend(); ++it)
        if (!before.contains(it.key()) && m_report)
            m_report(AutomationEvent::AppLaunched{it.key(), it.value()});
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!apps.contains(it.key()) && m_report)
            m_report(AutomationEvent::AppQuit{it.key(), it.value()});
}

} // namespace Features::Automation
