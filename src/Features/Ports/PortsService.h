#pragma once

#include "Base/Process/ProcessSignal.h"
#include "Features/Ports/ListeningPort.h"
#include "Shell/Services/PortStopping.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Features::Ports {

// The listening ports, read every few seconds off the GUI thread while
// something shown needs them, one reading at a time and published only when
// they changed; and the two things done to one port: ask its program to
// stop, or open it in the browser. GUI thread. Other features stop ports
// through it as their `Shell::PortStopping`.
class PortsService : public QObject, public Shell::PortStopping {
    Q_OBJECT
public:
    struct Environment {
        std::function<QList<ListeningPort>()> read;
        // Where the kernel's range for outgoing connections starts; read
        // once, with the first reading.
        std::function<quint16()> firstEphemeralPort = {};
        // Holds the pid, asks the check, signals (see Base::ProcessSignal::sendChecked).
        std::function<Base::ProcessSignal::Sending(qint32 pid, int signal, const std::function<bool()>& check)>
            signal = {};
        std::function<std::optional<QString>(qint32 pid)> program = {};
        std::function<std::optional<quint32>(qint32 pid)> owner = {};
        std::function<void(const QString& address)> open = {};
        qint32 ownPid = 0;
        quint32 ownUser = 0;
    };

    explicit PortsService(Environment environment);
    ~PortsService() override;

    const QList<ListeningPort>& ports() const { return m_ports; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    // 49152 until the first reading has read the kernel's.
    quint16 firstEphemeralPort() const { return m_firstEphemeralPort; }
    bool isRunning() const { return m_timer.isActive(); }
    bool isReading() const;

    // Reads now, then every `interval` seconds.
    void start(double interval);
    // The reading under way is dropped when it ends.
    void stop();
    // One reading, unless one is under way.
    void refresh();

    // SIGTERM to the port's program, when it is the person's and still that
    // program; a refusal or failure goes to `lastError`.
    void kill(const ListeningPort& port);
    void open(const ListeningPort& port);

    // The same, as other features ask it.
    void stopProgram(const Shell::ListeningPorts::Port& port) override;
    std::optional<QString> stopFailure() const override;
    void watchStopFailure(QObject* receiver, std::function<void()> changed) const override;

signals:
    void portsChanged();
    void lastErrorChanged();

private:
    void setLastError(std::optional<QString> error);

    Environment m_environment;
    QList<ListeningPort> m_ports;
    quint16 m_firstEphemeralPort = 49152;
    bool m_readFirstEphemeralPort = false;
    std::optional<QString> m_lastError;
    QTimer m_timer;
    std::unique_ptr<Base::QueuedWork> m_poll;
};

} // namespace Features::Ports
