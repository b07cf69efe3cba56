#include "Features/NetworkInspector/NetworkInspectorService.h"

#include "Base/Files/AtomicFile.h"
#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/NetworkInspector/Traffic/CaptureFile.h"
#include "Features/NetworkInspector/NetworkInspectorSettings.h"
#include "Features/NetworkInspector/Proxy/ProxyServer.h"
#include "Features/NetworkInspector/Replay/ReplaySender.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <future>

namespace Features::NetworkInspector {

namespace {

const QString notACapture = QStringLiteral("That file is not a capture Tessary saved.");

// The file read whole and its records decoded, the last `keep` of them built.
Base::Result<CaptureFile::Opened> readCaptureFile(const QString& path, qsizetype keep)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > NetworkInspectorService::largestCaptureFile)
        return Base::failure(notACapture);
    return CaptureFile::decodeLast(file.read(NetworkInspectorService::largestCaptureFile + 1), keep);
}

// A capture read on the file worker, with the statistics' counts of its
// exchanges made there too: the GUI thread only takes them over.
struct InspectorOpenedCapture {
    Base::Result<CaptureFile::Opened> opened;
    TrafficTally tally;
};

InspectorOpenedCapture readAndCountCaptureFile(const QString& path, qsizetype keep)
{
    InspectorOpenedCapture read{readCaptureFile(path, keep), {}};
    if (read.opened) {
        for (const CapturedExchange& exchange : read.opened.value().exchanges)
            read.tally.append(exchange);
    }
    return read;
}

double secondsSince(const QDateTime& start)
{
    return double(start.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
}

} // namespace

NetworkInspectorService::NetworkInspectorService(Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_replays(std::make_unique<ReplaySender>())
{
    m_store.configuration = m_environment.settings.read(NetworkInspectorSettings::configuration);
}

// The server goes first, so that no report of its loop arrives half way.
NetworkInspectorService::~NetworkInspectorService()
{
    m_server.reset();
}

QString NetworkInspectorService::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_listeningPort.value_or(configuration().port));
}

quint16 NetworkInspectorService::pointedPort() const
{
    return m_listeningPort.value_or(configuration().port);
}

ProxyCallbacks NetworkInspectorService::callbacks()
{
    // Each report is its own queued call on this object: they run in the
    // order the proxy's thread made them, and none after this object has gone.
    const auto onThread = [this](auto work) { QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection); };
    // A server stopped or replaced since may still have a report on its way: it says nothing of the current one.
    const quint64 server = ++m_serverGeneration;
    return ProxyCallbacks{
        .onStarted = [this, onThread, server](quint16 port) {
            onThread([this, port, server] {
                if (server == m_serverGeneration)
                    started(port);
            });
        },
        .onStopped = [this, onThread, server](const std::optional<QString>& message) {
            onThread([this, message, server] {
                if (server == m_serverGeneration)
                    stopped(message);
            });
        },
        .onExchangeStarted = [this, onThread](const CapturedExchange& exchange) {
            onThread([this, exchange] { record(exchange); });
        },
        .onExchangeFinished = [this, onThread](const QUuid& id, const ExchangeUpdate& update) {
            onThread([this, id, update] { change(id, update); });
        },
        .blockRule = [rules = m_rulesForProxy](const QString& host, const std::optional<QString>& path,
                                               const std::optional<QString>& processName) {
            return rules->firstMatch(host, path, processName);
        },
        .hasAppRules = [rules = m_rulesForProxy] { return rules->hasAppRules(); },
    };
}

void NetworkInspectorService::start()
{
    if (m_isRunning || m_isStarting)
        return;
    m_isStarting = true;
    m_lastError.reset();
    m_server.reset();
    m_server = std::make_unique<ProxyServer>(m_environment.sockets, m_environment.socketTable, configuration(),
                                             callbacks(), m_environment.attribution);
    m_server->setCapturing(m_isCapturing);
    m_server->start();
    emit stateChanged();
}

void NetworkInspectorService::started(quint16 port)
{
    m_isRunning = true;
    m_isStarting = false;
    m_listeningPort = port;
    m_lastError.reset();
    Base::Log::network().notice("Network inspector proxy listening on 127.0.0.1:{}", Base::pub(int(port)));
    emit stateChanged();
    if (m_reapplySystemProxyOnStart) {
        m_reapplySystemProxyOnStart = false;
        setSystemProxy(true);
    }
}

void NetworkInspectorService::stopped(const std::optional<QString>& message)
{
    m_isRunning = false;
    m_isStarting = false;
    m_listeningPort.reset();
    if (message) {
        m_lastError = message;
        Base::Log::network().error("Proxy stopped: {}", Base::pub(*message));
    }
    emit stateChanged();
    if (m_environment.systemProxy.hasUnrestoredChange())
        m_systemProxyWork.run([&proxy = m_environment.systemProxy] { proxy.restore(); },
                              [this] { refreshSystemProxy(); });
}

void NetworkInspectorService::stop(bool waitingForRestore)
{
    restoreAfterStop(waitingForRestore);
    ++m_serverGeneration;
    if (m_server) {
        m_server->stop();
        m_server.reset();
    }
    setBlockRules({});
    m_isRunning = false;
    m_isStarting = false;
    m_listeningPort.reset();
    Base::Log::network().notice("Network inspector proxy stopped");
    emit stateChanged();
}

void NetworkInspectorService::restoreAfterStop(bool waiting)
{
    std::promise<void> ran;
    std::future<void> done = ran.get_future();
    m_systemProxyWork.run(
        [&proxy = m_environment.systemProxy, ran = std::make_shared<std::promise<void>>(std::move(ran))] {
            std::optional<bool> restored;
            if (proxy.hasUnrestoredChange())
                restored = proxy.restore();
            ran->set_value();
            return restored;
        },
        [this](std::optional<bool> restored) {
            if (!restored)
                return;
            if (!*restored)
                m_lastError = QStringLiteral("The previous proxy settings could not be put back. They are still saved "
                                             "and will be retried at the next launch.");
            refreshSystemProxy();
        });
    if (waiting)
        done.wait();
}

void NetworkInspectorService::restart()
{
    m_reapplySystemProxyOnStart = m_environment.systemProxy.hasUnrestoredChange();
    stop(false);
    start();
}

void NetworkInspectorService::setCapturing(bool capturing)
{
    m_isCapturing = capturing;
    if (m_server)
        m_server->setCapturing(capturing);
    emit stateChanged();
}

void NetworkInspectorService::setConfiguration(const Core::ProxyConfiguration& configuration)
{
    m_store.configuration = configuration;
    m_environment.settings.write(NetworkInspectorSettings::configuration, configuration);
    if (m_server)
        m_server->setConfiguration(configuration);
    emit stateChanged();
}

void NetworkInspectorService::setBlockRules(const QList<BlockRule>& rules)
{
    m_blockRules = rules;
    m_rulesForProxy->set(rules);
    emit stateChanged();
}

void NetworkInspectorService::record(const CapturedExchange& exchange)
{
    // While a saved capture is shown, live traffic is not mixed into it.
    if (m_openedCapture)
        return;
    keep(exchange);
}

void NetworkInspectorService::keep(CapturedExchange exchange)
{
    const qsizetype dropped = m_store.add(std::move(exchange));
    if (dropped > 0)
        emit exchangesDropped(dropped);
    emit exchangesAdded(m_store.exchanges.size() - 1, 1);
}

void NetworkInspectorService::change(const QUuid& id, const ExchangeUpdate& update)
{
    if (m_store.update(id, update))
        emit exchangeUpdated(id);
}

void NetworkInspectorService::clear()
{
    ++m_openGeneration;
    m_store.clear();
    m_openedCapture.reset();
    Base::Log::network().notice("Captured traffic cleared");
    emit exchangesReset();
    emit stateChanged();
}

void NetworkInspectorService::refreshSystemProxy()
{
    const quint16 port = pointedPort();
    m_systemProxyWork.run(
        [&proxy = m_environment.systemProxy, port] {
            const QString service = proxy.primaryService();
            return std::pair(service, proxy.pointing(port, service));
        },
        [this](const std::pair<QString, SystemProxy::Pointing>& reading) {
            m_networkService = reading.first;
            m_systemProxy = reading.second;
            emit stateChanged();
        });
}

void NetworkInspectorService::setSystemProxy(bool on)
{
    if (on && !m_isRunning) {
        m_lastError = QStringLiteral("Start the proxy first, or this computer will point at nothing.");
        emit stateChanged();
        return;
    }
    const std::optional<QString> known = m_networkService;
    const quint16 port = pointedPort();
    m_systemProxyWork.run(
        [&proxy = m_environment.systemProxy, known, port, on]() -> Base::Result<void> {
            const QString service = known.value_or(proxy.primaryService());
            if (!on) {
                if (proxy.restore())
                    return {};
                return Base::failure(QStringLiteral("The desktop would not put the previous proxy settings back. They "
                                                    "are still saved; try again or check the desktop's network settings."));
            }
            const SystemProxy::ApplyOutcome outcome = proxy.apply(port, service);
            switch (outcome.kind) {
            case SystemProxy::ApplyOutcome::Kind::applied:
                return {};
            case SystemProxy::ApplyOutcome::Kind::failed:
                return Base::failure(QStringLiteral("The desktop would not point this computer at Tessary."));
            case SystemProxy::ApplyOutcome::Kind::refused:
                break;
            }
            return Base::failure(outcome.sentence);
        },
        [this](const Base::Result<void>& done) {
            m_lastError = done ? std::nullopt : std::optional(done.error());
            emit stateChanged();
            refreshSystemProxy();
        });
}

void NetworkInspectorService::restoreSystemProxyIfNeeded()
{
    if (!m_environment.systemProxy.hasUnrestoredChange())
        return;
    m_systemProxyWork.run([&proxy = m_environment.systemProxy, port = configuration().port] {
        proxy.repairAfterUncleanExit(port);
    });
}

QUuid NetworkInspectorService::addReplay(CapturedExchange exchange, const QString& processName)
{
    exchange.id = QUuid::createUuid();
    exchange.statusCode.reset();
    exchange.responseHeaders.clear();
    exchange.responseBody = CapturedBody{};
    exchange.duration.reset();
    exchange.outcome = CapturedExchange::Outcome::completed();
    exchange.processName = processName;
    exchange.isReplay = true;
    exchange.timing.reset();
    exchange.tunnelBytesUp.reset();
    exchange.tunnelBytesDown.reset();
    const QUuid id = exchange.id;
    keep(std::move(exchange));
    return id;
}

void NetworkInspectorService::replay(const CapturedExchange& exchange)
{
    const QUrl url(exchange.url, QUrl::StrictMode);
    if (!ReplaySender::canSend(url) || exchange.method.compare(u"CONNECT", Qt::CaseInsensitive) == 0) {
        m_lastError = QStringLiteral("That URL cannot be replayed.");
        emit stateChanged();
        return;
    }
    if (exchange.requestBody.isCut()) {
        m_lastError = QStringLiteral(
            "That request's body was longer than the capture limit, so it cannot be replayed exactly.");
        emit stateChanged();
        return;
    }
    // A saved capture may hold any method: only a token goes on the request line.
    if (!RequestDraft::isValidMethod(exchange.method)) {
        m_lastError = QStringLiteral("The method is not valid.");
        emit stateChanged();
        return;
    }
    RequestDraft::Request request{url, exchange.method.toLatin1(), {}, std::nullopt};
    for (auto field = exchange.requestHeaders.cbegin(); field != exchange.requestHeaders.cend(); ++field) {
        if (!RequestDraft::isHopByHop(field.key()))
            request.headers.append({field.key().toUtf8(), field.value().toUtf8()});
    }
    if (exchange.requestBody.totalBytes > 0)
        request.body = exchange.requestBody.data;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    CapturedExchange made = exchange;
    made.startedAt = now;
    perform(request, addReplay(std::move(made), QStringLiteral("Tessary (replay)")), now);
}

std::optional<QUuid> NetworkInspectorService::send(const RequestDraft& draft, const CapturedExchange& from)
{
    const std::optional<RequestDraft::Request> request = draft.request();
    if (!request) {
        m_lastError = draft.problem().value_or(QStringLiteral("That request cannot be sent."));
        emit stateChanged();
        return std::nullopt;
    }
    CapturedExchange made = from;
    made.requestHeaders.clear();
    std::optional<QString> contentType;
    for (const RequestDraft::Header& header : draft.parsedHeaders()) {
        made.requestHeaders.insert(header.name, header.value);
        if (header.name.compare(u"content-type", Qt::CaseInsensitive) == 0)
            contentType = header.value;
    }
    const QUrl& url = request->url;
    made.method = QString::fromLatin1(request->method);
    made.url = url.toString(QUrl::FullyEncoded);
    made.host = url.host().isEmpty() ? from.host : url.host();
    made.path = url.path(QUrl::FullyEncoded) + (url.hasQuery() ? u'?' + url.query(QUrl::FullyEncoded) : QString());
    made.scheme = url.scheme().isEmpty() ? from.scheme : url.scheme();
    made.requestBody = m_store.truncated(draft.body.toUtf8(), contentType, std::nullopt);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    made.startedAt = now;
    const QUuid id = addReplay(std::move(made), QStringLiteral("Tessary (edited replay)"));
    perform(*request, id, now);
    return id;
}

void NetworkInspectorService::perform(const RequestDraft::Request& request, const QUuid& id, const QDateTime& startedAt)
{
    const qint64 limit = CapturedBody::keptLimit(configuration().maximumBodyBytes);
    m_replays->send(request, limit, [this, id, startedAt](Base::Result<ReplaySender::Answer> answer) {
        const double duration = secondsSince(startedAt);
        if (!answer) {
            change(id, ExchangeUpdate{.duration = duration, .failure = answer.error()});
            return;
        }
        const ReplaySender::Answer& reply = answer.value();
        const CapturedBody body =
            m_store.truncated(reply.kept, HttpMessage::header(u"Content-Type", reply.headers), reply.totalBytes);
        change(id, ExchangeUpdate{.reply = ExchangeUpdate::Reply{reply.statusCode, reply.headers, body},
                                  .duration = duration});
    });
}

void NetworkInspectorService::exportCapture(const QList<CapturedExchange>& exchanges, const QString& path)
{
    m_fileWork.run(
        [exchanges, path]() -> bool {
            const Base::Result<QByteArray> encoded = CaptureFile::encode(exchanges);
            return encoded && Base::AtomicFile::write(path, encoded.value(), 0600);
        },
        [this, count = exchanges.size()](bool written) {
            if (!written) {
                m_lastError = QStringLiteral("That file could not be written.");
            } else {
                m_lastError.reset();
                Base::Log::network().notice("Exported {} captured exchanges", Base::pub(qint64(count)));
            }
            emit stateChanged();
        });
}

void NetworkInspectorService::openCapture(const QString& path)
{
    const quint64 generation = ++m_openGeneration;
    m_fileWork.run([path, keep = m_store.limit()] { return readAndCountCaptureFile(path, keep); },
                   [this, path, generation](InspectorOpenedCapture read) {
                       const Base::Result<CaptureFile::Opened>& opened = read.opened;
                       if (generation != m_openGeneration)
                           return;
                       if (!opened) {
                           m_lastError = notACapture;
                           emit stateChanged();
                           return;
                       }
                       m_isCapturing = false;
                       if (m_server)
                           m_server->setCapturing(false);
                       m_store.load(opened.value().exchanges, std::move(read.tally));
                       m_openedCapture = QFileInfo(path).fileName();
                       m_lastError.reset();
                       Base::Log::network().notice("Opened a saved capture of {} exchanges",
                                                   Base::pub(qint64(opened.value().count)));
                       emit exchangesReset();
                       emit stateChanged();
                   });
}

void NetworkInspectorService::closeCapture()
{
    ++m_openGeneration;
    m_store.clear();
    m_openedCapture.reset();
    emit exchangesReset();
    setCapturing(true);
}

} // namespace Features::NetworkInspector
