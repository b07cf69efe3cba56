#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"
#include "Features/NetworkInspector/Traffic/ExchangeMarks.h"
#include "Features/NetworkInspector/Http/BodyFollower.h"
#include "Features/NetworkInspector/Http/HeadEndScanner.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class ProxyStream;
}

namespace Features::NetworkInspector {

class ReplyFraming;
struct ProxyContext;

// One client connection of the proxy, from its first byte to the close of
// both sides: it reads one request head, forwards a plain request or opens a
// CONNECT tunnel, relays every byte unchanged, and reports what passed as a
// CapturedExchange through the server's callbacks. Lives on the server's
// loop; the server's table and any read in flight keep it.
class ProxyConnection : public std::enable_shared_from_this<ProxyConnection> {
public:
    // A client that sends no whole head this long after it connected is closed.
    static constexpr std::chrono::seconds headDeadline{30};
    // A head still incomplete at this size is refused.
    static constexpr qsizetype largestHead = 262144;

    ProxyConnection(std::shared_ptr<ProxyContext> context, std::unique_ptr<Platform::ProxyStream> client);
    ~ProxyConnection();

    void start();
    // The listener's stop: both streams end, and their handlers finish the connection.
    void cancelStreams();

private:
    using Clock = ExchangeMarks::Clock;
    struct Exchange {
        QUuid id;
        QDateTime startedAt;
        Clock::time_point started;
    };
    // What the client's reads are for once the head is read.
    enum class ClientReading { head, body, chunkedBody, watch, pump, none };
    struct RequestBody {
        QByteArray kept;
        qint64 received = 0;
        qint64 limit = 0;
        BodyFollower follower = BodyFollower::ofLength(0);
        std::optional<QString> contentType;
    };

    void readHead();
    void headRead(QByteArrayView bytes);
    void forward(const HttpMessage::Head& head);
    std::optional<HttpMessage::Head> framedRequest(const HttpMessage::Head& head);
    void forwardTo(const HttpMessage::Head& head, const HttpMessage::HostPort& destination, const QString& path);
    void tunnel(const HttpMessage::Head& head);
    void tunnelTo(const HttpMessage::Head& head, const HttpMessage::HostPort& destination);
    // Runs `then` unless `destination` is this proxy itself, which is refused with `refusal`.
    void unlessThisProxy(const HttpMessage::HostPort& destination, const QString& refusal, std::function<void()> then);
    // The client's process name, awaited when app rules need it; `then` gets it and whether it was awaited.
    void withProcessName(std::function<void(std::optional<QString> name, bool awaited)> then);
    void followWithProcessName(const QUuid& id);
    bool refuseIfBlocked(const CapturedExchange& record, const std::optional<QString>& path);
    void whenResolvable(const QString& host, const Exchange& exchange, std::function<void(QList<QByteArray>)> then);
    void connectUpstream(const QList<QByteArray>& addresses, const QString& host, quint16 port,
                         const Exchange& exchange, bool tunnel);
    void upstreamState(int state, int error, const Exchange& exchange, bool tunnel);
    void upstreamReady(const Exchange& exchange, bool tunnel);
    void settleUpstream();
    void upstreamLooped(const QString& host, const Exchange& exchange);
    void refuseLoop(const QString& host, quint16 port);

    // A plain request's origin: its slot among the connections held open to
    // it, and the deadline on its silence (OriginLimits).
    void withOriginSlot(const QByteArray& address, const HttpMessage::HostPort& destination, const Exchange& exchange,
                        std::function<void()> then);
    void giveBackOriginSlot();
    void watchOrigin(const QString& host, const Exchange& exchange);
    void armOriginDeadline(std::chrono::milliseconds in, const Exchange& exchange);
    void originDeadline(const Exchange& exchange);
    void originMoved();
    void stopWatchingOrigin();
    void abandonOrigin();

    // Sends the request body's last piece on, and then runs the function given.
    using SendOn = std::function<void(std::function<void()> then)>;

    void readClient();
    void clientRead(ClientReading reading, QByteArrayView bytes, bool isComplete, int error);
    void nextRequestBody();
    void holdClient(qint64 most);
    void clientHeld(ClientReading reading, qint64 count, bool isComplete, int error);
    void bodyRead(QByteArrayView bytes, bool isComplete, int error);
    void bodyMoved(qint64 count, bool ended, const SendOn& sendOn);
    void chunkedBodyRead(QByteArrayView bytes, bool isComplete, int error);
    void chunkedBodyMoved(qint64 count, bool isComplete, int error, const SendOn& sendOn);
    void refuseRequestBody();
    void watchRead(bool isComplete, int error);
    void pumpClientRead(QByteArrayView bytes, bool isComplete, int error);
    void keepRequestBody(QByteArrayView bytes);
    void recordRequestBody();
    void readReply(const Exchange& exchange);
    void replyRead(const Exchange& exchange, QByteArrayView bytes, bool isComplete, int error);
    void nextReply(const Exchange& exchange);
    void holdReply(const Exchange& exchange, qint64 room);
    void replyHeld(const Exchange& exchange, qint64 count, bool isComplete, int error);
    void refuseReply(const Exchange& exchange);
    void complete(const Exchange& exchange, const std::optional<QString>& failure = std::nullopt);
    void startPumps();
    void pump(Platform::ProxyStream& from, Platform::ProxyStream& to, qint64& count);
    void pumped(Platform::ProxyStream& from, Platform::ProxyStream& to, qint64& count, qint64 held);
    // Sends `bytes` (and then the end, when `last`) and runs `then` once
    // they are out; with nothing to send and not last, runs it at once.
    void relay(Platform::ProxyStream& to, QByteArrayView bytes, bool last, std::function<void()> then);
    void passOn(Platform::ProxyStream& from, Platform::ProxyStream& to, qint64 count, bool last,
                std::function<void()> then);

    void report(const Exchange& exchange, const std::optional<QString>& failure);
    void refuse(int status, const QString& reason, const QString& body);
    void finish();
    bool isCapturing() const;

    std::shared_ptr<ProxyContext> m_context;
    std::unique_ptr<Platform::ProxyStream> m_client;
    std::unique_ptr<Platform::ProxyStream> m_upstream;
    QByteArray m_buffer;
    HeadEndScanner m_headEnd;
    quint64 m_headTimer = 0;
    bool m_finished = false;
    std::optional<HttpMessage::HostPort> m_pendingUpstream;
    ExchangeMarks m_marks;
    std::optional<Exchange> m_openTunnel;
    bool m_isTunnel = false;
    ClientReading m_clientReading = ClientReading::head;
    ClientReading m_requestReading = ClientReading::none;
    bool m_clientReadPending = false;
    bool m_isHeadRequest = false;
    RequestBody m_requestBody;
    std::optional<Exchange> m_exchange;
    std::unique_ptr<ReplyFraming> m_reply;
    QString m_originHost;
    std::optional<QString> m_originSlot;
    quint64 m_originTimer = 0;
    std::chrono::steady_clock::time_point m_originMovedAt;
    bool m_replyReadPending = false;
    // The origin was given up on: what its cancelled read reports is not news.
    bool m_originAbandoned = false;
};

} // namespace Features::NetworkInspector
