#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Core/Settings/Records/ProxyConfiguration.h"
#include "Features/NetworkInspector/BlockRule.h"
#include "Features/NetworkInspector/BlockRuleSnapshot.h"
#include "Features/NetworkInspector/Proxy/ClientAttribution.h"
#include "Features/NetworkInspector/Proxy/ProxyCallbacks.h"
#include "Features/NetworkInspector/Replay/RequestDraft.h"
#include "Features/NetworkInspector/Proxy/SystemProxy.h"
#include "Features/NetworkInspector/Traffic/TrafficStore.h"

#include <QObject>

#include <memory>
#include <optional>

namespace Core {
class SettingsRules;
}

namespace Platform {
class ProxySockets;
class SocketTable;
} // namespace Platform

namespace Features::NetworkInspector {

class ProxyServer;
class ReplaySender;

// The inspector: runs the proxy, keeps what it captures, holds the block
// rules and the capture switch, points the desktop's proxy at it and always
// puts it back, replays requests and saves and opens captures. Its state is
// read and changed on the GUI thread, and each change says what it was: the
// state apart from the traffic, exchanges added, dropped or changed, or the
// traffic replaced. The proxy's reports reach it in the order they were made.
class NetworkInspectorService : public QObject {
    Q_OBJECT

public:
    struct Environment {
        Platform::ProxySockets& sockets;
        Platform::SocketTable& socketTable;
        ClientAttribution attribution;
        Core::SettingsRules& settings;
        // Used on the system-proxy queue only.
        SystemProxy& systemProxy;
    };

    // Largest capture file opened.
    static constexpr qint64 largestCaptureFile = 256 * 1024 * 1024;

    explicit NetworkInspectorService(Environment environment, QObject* parent = nullptr);
    ~NetworkInspectorService() override;

    const TrafficStore& store() const { return m_store; }
    bool isRunning() const { return m_isRunning; }
    bool isStarting() const { return m_isStarting; }
    bool isCapturing() const { return m_isCapturing; }
    std::optional<quint16> listeningPort() const { return m_listeningPort; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    const Core::ProxyConfiguration& configuration() const { return m_store.configuration; }
    const QList<BlockRule>& blockRules() const { return m_blockRules; }
    const std::optional<QString>& openedCapture() const { return m_openedCapture; }
    const std::optional<QString>& networkService() const { return m_networkService; }
    const SystemProxy::Pointing& systemProxy() const { return m_systemProxy; }
    // "127.0.0.1:" and the listening port, else the configured one.
    QString address() const;

    void start();
    // With `waitingForRestore`, returns only once the desktop's proxy is back.
    void stop(bool waitingForRestore);
    // After a port change: stops and starts again, pointing the desktop at
    // the new port when it pointed at the old one.
    void restart();
    void setCapturing(bool capturing);
    void setConfiguration(const Core::ProxyConfiguration& configuration);
    void setBlockRules(const QList<BlockRule>& rules);
    void clear();

    void refreshSystemProxy();
    void setSystemProxy(bool on);
    // At launch: puts back what an earlier run left pointed here.
    void restoreSystemProxyIfNeeded();

    void replay(const CapturedExchange& exchange);
    // The new exchange's id, or none when the draft cannot be sent.
    std::optional<QUuid> send(const RequestDraft& draft, const CapturedExchange& from);
    void exportCapture(const QList<CapturedExchange>& exchanges, const QString& path);
    void openCapture(const QString& path);
    void closeCapture();

signals:
    // Running, the port, the error sentence, capturing, the configuration, the
    // rules, the desktop's proxy or the opened capture.
    void stateChanged();
    // `count` exchanges were kept, now at store positions `first` on.
    void exchangesAdded(qsizetype first, qsizetype count);
    // The oldest `count` went to make room for the exchanges added next; the
    // store already holds those.
    void exchangesDropped(qsizetype count);
    // The kept exchange with this id changed where it stands.
    void exchangeUpdated(const QUuid& id);
    // The traffic was emptied, or replaced by an opened capture.
    void exchangesReset();

private:
    ProxyCallbacks callbacks();
    void started(quint16 port);
    void stopped(const std::optional<QString>& message);
    void record(const CapturedExchange& exchange);
    void keep(CapturedExchange exchange);
    void change(const QUuid& id, const ExchangeUpdate& update);
    void restoreAfterStop(bool waiting);
    quint16 pointedPort() const;
    void perform(const RequestDraft::Request& request, const QUuid& id, const QDateTime& startedAt);
    QUuid addReplay(CapturedExchange exchange, const QString& processName);

    Environment m_environment;
    TrafficStore m_store;
    bool m_isRunning = false;
    bool m_isStarting = false;
    bool m_isCapturing = true;
    std::optional<quint16> m_listeningPort;
    std::optional<QString> m_lastError;
    SystemProxy::Pointing m_systemProxy;
    QList<BlockRule> m_blockRules;
    std::optional<QString> m_openedCapture;
    std::optional<QString> m_networkService;
    bool m_reapplySystemProxyOnStart = false;
    quint64 m_openGeneration = 0;
    quint64 m_serverGeneration = 0;
    const std::shared_ptr<BlockRuleSnapshot> m_rulesForProxy = std::make_shared<BlockRuleSnapshot>();
    std::unique_ptr<ReplaySender> m_replays;
    std::unique_ptr<ProxyServer> m_server;
    Base::QueuedWork m_systemProxyWork{QStringLiteral("com.tessary.app.inspector.systemproxy")};
    Base::QueuedWork m_fileWork{QStringLiteral("com.tessary.app.inspector.files")};
};

} // namespace Features::NetworkInspector
