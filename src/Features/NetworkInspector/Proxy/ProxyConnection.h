#pragma once

#include "Features/NetworkInspector/Http/BodyFollower.h"
#include "Features/NetworkInspector/Http/HeadEndScanner.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"
#include "Features/NetworkInspector/Proxy/ExchangeStart.h"
#include "Features/NetworkInspector/Proxy/ProxyRelay.h"
#include "Features/NetworkInspector/Traffic/CapturedExchange.h"
#include "Features/NetworkInspector/Traffic/ExchangeMarks.h"
#include "Platform/Network/Proxy/ProxyStream.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Features::NetworkInspector {

struct ProxyContext;
struct RequestDestination;

// One client connection of the proxy, from its first byte to the close of
// both sides: for each request in turn it reads the head, decides where it
// goes (refusing what it must: a bad head or host, a blocked request, this
// proxy itself, a loop), names the client's program, connects a plain
// request's origin within its slot or a CONNECT tunnel's destination, hands
// what follows to a ProxyRelay of the exchange's own, and reports the
// exchange through the server's callbacks. Once a reply is complete and
// neither side said close, the client's connection carries the next
// request, and the origin's stays open, idle, for it (RFC 9112 §9.3): a next
// request to the same host and port takes it again (after its own block
// check and record), one to another host closes it. Only a request that may
// be sent again (idempotent, and whole with its head) goes on a kept one, so
// that one the origin closed just as it went can be made anew for it. Lives
// on the server's loop; the server's table and any read in flight keep it.
class ProxyConnection final : public std::enable_shared_from_this<ProxyConnection>, private ProxyRelay::Owner {
public:
    // A client that sends no whole head this long after it connected, or after
    // its last reply, is closed.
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

    void armHeadDeadline();
    void readHead();
    void headRead(QByteArrayView bytes, bool isComplete, int error);
    void takeHead();
    void nextExchange(QByteArray following);
    void forward(const HttpMessage::Head& head);
    std::optional<qsizetype> requestBodyWithHead(const HttpMessage::Head& head, BodyFollower& follower) const;
    HttpMessage::Head framedRequest(const HttpMessage::Head& head, const RequestDestination& where, qsizetype body);
    void forwardTo(const HttpMessage::Head& head, const RequestDestination& where, const BodyFollower& follower);
    void tunnel(const HttpMessage::Head& head);
    void tunnelTo(const HttpMessage::Head& head, const RequestDestination& where);
    // Runs `then` unless `destination` is this proxy itself, which is refused with `refusal`.
    void unlessThisProxy(const HttpMessage::HostPort& destination, const QString& refusal, std::function<void()> then);
    // The client's process name, awaited when app rules need it; `then` gets it and whether it was awaited.
    void withProcessName(std::function<void(std::optional<QString> name, bool awaited)> then);
    void followWithProcessName(const QUuid& id);
    bool refuseIfBlocked(const CapturedExchange& record, const std::optional<QString>& path);
    void whenResolvable(const QString& host, const ExchangeStart& exchange, std::function<void(QList<QByteArray>)> then);
    void connectUpstream(const QList<QByteArray>& addresses, const QString& host, quint16 port,
                         const ExchangeStart& exchange, bool tunnel);
    void watchUpstreamState(const ExchangeStart& exchange, bool tunnel);
    void upstreamState(int state, int error, const ExchangeStart& exchange, bool tunnel);
    void upstreamReady(bool tunnel);
    void settleUpstream();
    void upstreamLooped(const QString& host, const ExchangeStart& exchange);
    void refuseLoop(const QString& host, quint16 port);
    // A plain request's slot among the connections held open to its origin
    // (OriginLimits), waited for when they are all taken.
    void withOriginSlot(const QByteArray& address, const HttpMessage::HostPort& destination,
                        const ExchangeStart& exchange, std::function<void()> then);
    void giveBackOriginSlot();
    void stopWaitingForSlot();
    // Sends the request on the origin's connection kept from the exchange
    // before, where it reaches `destination`; false, and any kept one
    // closed, where it does not.
    bool reuseKeptOrigin(const HttpMessage::HostPort& destination, const ExchangeStart& exchange);
    void keptOriginRead(const Platform::ProxyStream::Read& read);
    // The kept connection closes, and gives back its slot.
    void closeKeptOrigin();
    // The kept connection's slot went to another request, or past the idle bound.
    void keptOriginGivenOver();
    void dropOriginStream();
    bool isCapturing() const;

    void finish() override;
    void report(const ExchangeStart& exchange, const std::optional<QString>& failure) override;
    void refuse(int status, const QString& reason, const QString& body) override;
    void dropOrigin() override;
    void keepOrigin() override;
    void resendOnNewOrigin(const ExchangeStart& exchange) override;
    std::shared_ptr<void> keep() override;
    void betweenExchanges() override;
    void carryOn(QByteArray following) override;

    std::shared_ptr<ProxyContext> m_context;
    std::unique_ptr<Platform::ProxyStream> m_client;
    std::unique_ptr<Platform::ProxyStream> m_upstream;
    QByteArray m_buffer;
    // What the client sent past the request in the buffer.
    QByteArray m_pipelined;
    HeadEndScanner m_headEnd;
    quint64 m_headTimer = 0;
    bool m_finished = false;
    std::optional<HttpMessage::HostPort> m_pendingUpstream;
    ExchangeMarks m_marks;
    std::optional<ExchangeStart> m_openTunnel;
    bool m_isTunnel = false;
    std::optional<QString> m_originSlot;
    quint64 m_slotTimer = 0;
    // What the origin's connection of a plain request reaches, so that the
    // client's next request may take it again.
    struct OriginConnection {
        HttpMessage::HostPort destination;
        QList<QByteArray> addresses;
    };
    std::optional<OriginConnection> m_origin;
    // The origin's connection is open between exchanges, a read of it asked for.
    bool m_originIdle = false;
    // A request sent on a kept connection, to send again on a new one.
    QByteArray m_resent;
    bool m_resending = false;
    std::optional<ProxyRelay> m_relay;
};

} // namespace Features::NetworkInspector
