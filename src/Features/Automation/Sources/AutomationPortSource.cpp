#include "Features/Automation/Sources/AutomationPortSource.h"

#include "Base/Threads/QueuedWork.h"
#include "Features/Automation/Rules/AutomationEvent.h"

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
                      [this](QList<Shell::ListeningPorts::Port> ports) {
                          for (const AutomationEvent& event : compare(ports, m_known))
                              if (m_report)
                                  m_report(event);
                      });
}

QList<AutomationEvent> AutomationPortSource::compare(const QList<Shell::ListeningPorts::Port>& ports,
                                                     std::optional<QSet<QString>>& known)
{
    QList<AutomationEvent> events;
    QSet<QString> current;
    for (const Shell::ListeningPorts::Port& port : ports) {
        if (port.number >= firstDynamicPort)
            continue;
        const QString key = QString::number(port.number) + QLatin1Char('|') + port.program;
        if (known && !known->contains(key) && !current.contains(key))
            events.append(AutomationEvent::PortOpened{int(port.number), port.service.value_or(port.program)});
        current.insert(key);
    }
    known = current;
    return events;
}

} // namespace Features::Automation
