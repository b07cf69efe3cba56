#pragma once

#include "Features/Automation/Sources/AutomationEventSource.h"
#include "Shell/Services/ListeningPorts.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Features::Automation {

// Ports that start listening, read every 5 seconds off the GUI thread. The
// first reading after the start only remembers; ports from 49152 up are
// passing clients' and never reported. A port is new by its number and its
// program's name; it is reported with its service's name when known.
class AutomationPortSource : public AutomationEventSource {
public:
    using Read = std::function<QList<Shell::ListeningPorts::Port>()>;
    static constexpr int intervalMilliseconds = 5000;
    static constexpr int firstDynamicPort = 49152;

    explicit AutomationPortSource(Read read);
    ~AutomationPortSource() override;

    void start(Report report) override;
    void stop() override;
    // A reading now, as the timer takes one.
    void poll();

    // What one reading reports, given the keys of the last one (none at the
    // first); `known` becomes this reading's keys.
    static QList<AutomationEvent> compare(const QList<Shell::ListeningPorts::Port>& ports, std::optional<QSet<QString>>& known);

private:
    Read m_read;
    Report m_report;
    QTimer m_timer;
    std::unique_ptr<Base::QueuedWork> m_work;
    std::optional<QSet<QString>> m_known;
};

} // namespace Features::Automation
