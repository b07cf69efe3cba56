#include "Features/Automation/Sources/AutomationDisplaySource.h"

#include "Features/Automation/Rules/AutomationEvent.h"
#include "Features/Automation/AutomationLogic.h"

#include <QGuiApplication>
#include <QScreen>

namespace Features::Automation {

AutomationDisplaySource::AutomationDisplaySource(Names names)
    : m_names(std::move(names))
{
}

AutomationDisplaySource::~AutomationDisplaySource()
{
    stop();
}

void AutomationDisplaySource::start(Report report)
{
    stop();
    m_report = std::move(report);
    m_last = m_names();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_connections.append(QObject::connect(app, &QGuiApplication::screenAdded, [this] { screensChanged(); }));
        m_connections.append(QObject::connect(app, &QGuiApplication::screenRemoved, [this] { screensChanged(); }));
    }
}

void AutomationDisplaySource::stop()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
    m_report = nullptr;
}

void AutomationDisplaySource::screensChanged()
{
    if (!m_report)
        return;
    const QList<QString> names = m_names();
    const AutomationLogic::DisplayChanges changes = AutomationLogic::displayChanges(m_last, names);
    m_last = names;
    if (!changes.added.isEmpty() || !changes.removed.isEmpty())
        m_report(AutomationEvent::DisplaysChanged{changes.added, changes.removed});
}

} // namespace Features::Automation
