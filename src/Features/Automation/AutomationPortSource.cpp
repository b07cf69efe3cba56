#include "Features/Automation/AutomationPortSource.h"

#include "Base/Threads/QueuedWork.h"
#include "Features/Automation/AutomationEvent.h"

namespace Features::Automation {

AutomationPortSource::AutomationPortSource(Read read)
    : m_read(std::move(read))
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.automation.ports")))
{
    m_timer.setInterval(intervalMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
}

AutomationPortSource::~AutomationPortSource()
{
    stop();
}

void AutomationPortSource::start(Report report)
{
    stop();
    m_report = std::move(report);
    poll();
    m_timer.start();
}

void AutomationPortSource::stop()
{
    m_timer.stop();
    m_work->cancel();
    m_known.reset();
    m_report = nullptr;
}

void AutomationPortSource::poll()
{
    // Readings finish in order, so the first one always only remembers.
    m_work->run([read = m_read] { return read(); },
                      [this](QList<Ports::ListeningPort> ports) {
                          for (const AutomationEvent& event : compare(ports, m_known))
                              if (m_report)
                                  m_report(event);
                      });
}

QList<AutomationEvent> AutomationPortSource::compare(const QList<Ports::ListeningPort>& ports,
                                                     std::optional<QSet<QString>>& known)
{
    QList<AutomationEvent> events;
    QSet<QString> current;
    for (const Ports::ListeningPort& port : ports) {
        if (port.port >= firstDynamicPort)
            continue;
        const QString key = QString::number(port.port) + QLatin1Char('|') + port.processName;
        if (known && !known->contains(key) && !current.contains(key))
            events.append(AutomationEvent::PortOpened{int(port.port), port.service.value_or(port.processName)});
        current.insert(key);
    }
    known = current;
    return events;
}

} // namespace Features::Automation
