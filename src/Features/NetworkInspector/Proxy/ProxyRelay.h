#pragma once

#include "Features/NetworkInspector/Http/BodyFollower.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"
#include "Features/NetworkInspector/Proxy/ExchangeStart.h"
#include "Platform/Network/Proxy/ProxyStream.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Features::NetworkInspector {

class ReplyFraming;
struct ProxyContext;

// The bytes of one proxy connection once its destination is connected: a
// plain request's body after its head, by its length or its chunks, and its
// reply, by the reply's own framing, each sent on unchanged and, past what
// the record keeps, held in the kernel unseen; or, for a tunnel or a
// connection whose protocol changed, both ways until either side ends. It
// keeps the request body's and the reply's record up to date and watches the
// origin's silence (OriginLimits). Lives in its ProxyConnection, on the
// server's loop.
class ProxyRelay {
public:
    // What the relay asks of the connection it serves.
    class Owner {
    public:
        // Both sides end.
        virtual void finish() = 0;
        // The exchange's record learns its duration and timing, and why it
        // failed when it did.
        virtual void report(const ExchangeStart& exchange, const std::optional<QString>& failure) = 0;
        // The client is answered with this status and text, and both sides end.
        virtual void refuse(int status, const QString& reason, const QString& text) = 0;
        // The origin's side closes at once and gives back what it held.
        virtual void dropOrigin() = 0;
        // The origin's part is over and its connection may carry the
        // client's next request: it is kept, idle, where it can be, else dropped.
        virtual void keepOrigin() = 0;
        // A kept connection that the origin had closed took the request
        // unanswered: a new one is made, and the request resent on it.
        virtual void resendOnNewOrigin(const ExchangeStart& exchange) = 0;
        // The connection itself: every read, send and timer in flight holds it.
        virtual std::shared_ptr<void> keep() = 0;
        // The exchange is complete and the client's connection waits for its
        // next request, as long as a head may take.
        virtual void betweenExchanges() = 0;
        // The client's connection carries the next request; `following` is
        // what the client sent past this one.
        virtual void carryOn(QByteArray following) = 0;

    protected:
        ~Owner() = default;
    };

    ProxyRelay(ProxyContext& context, Platform::ProxyStream& client, ExchangeMarks& marks, Owner& owner);
    ~ProxyRelay();

    // A plain request whose head is read, with the bytes of its body that
    // came with it; `follower` has taken them. `followed`: the next request
    // has begun to come, and the client is not read until it is wanted.
    void begin(const ExchangeStart& exchange, const HttpMessage::Head& head, QByteArrayView initial,
               const BodyFollower& follower, qint64 maximumBodyBytes, bool followed);
    // How the origin's connection came: made for this request, or kept from
    // the one before, with a read of it asked for while it was idle.
    enum class Origin { connected, kept };

    // From now the origin (`host`) has a deadline on its silence.
    void watchOrigin(const QString& host);
    void stopWatchingOrigin();
    // The origin is connected: `request` (the head and what came with it)
    // goes on, then the rest of the body, while the reply comes back.
    void forward(Platform::ProxyStream& upstream, const QByteArray& request, Origin origin = Origin::connected);
    // What the read asked of a kept connection while it was idle brought.
    void keptOriginRead(const Platform::ProxyStream::Read& read);
    // The request again, whole, on a new connection to its origin.
    void resend(Platform::ProxyStream& upstream, const QByteArray& request);
    // A tunnel's destination is connected: the client is told, and what it
    // sent without waiting (`early`) goes first.
    void tunnel(Platform::ProxyStream& upstream, const QByteArray& early);

private:
    // What the client's reads are for.
    enum class ClientReading { body, chunkedBody, watch, pump, handBack, none };
    struct RequestBody {
        QByteArray kept;
        qint64 received = 0;
        qint64 limit = 0;
        BodyFollower follower = BodyFollower::ofLength(0);
        std::optional<QString> contentType;
    };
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
    void watchRead(QByteArrayView bytes, bool isComplete, int error);
    void handBackRead(QByteArrayView bytes, bool isComplete, int error);
    // Whether the client's connection is free for its next request once the reply is complete.
    bool carriesOn() const;
    void handBack();
    void pumpClientRead(QByteArrayView bytes, bool isComplete, int error);
    void keepRequestBody(QByteArrayView bytes);
    void recordRequestBody();

    void sendRequest(const QByteArray& request);
    void expectReply();
    void readReply();
    void replyRead(QByteArrayView bytes, bool isComplete, int error);
    void nextReply();
    void holdReply(qint64 room);
    void replyHeld(qint64 count, bool isComplete, int error);
    void refuseReply();
    void complete(const std::optional<QString>& failure = std::nullopt);

    void armOriginDeadline(std::chrono::milliseconds in);
    void originDeadline();
    void originMoved();
    void abandonOrigin();

    void startPumps();
    void pump(Platform::ProxyStream& from, Platform::ProxyStream& to, qint64& count);
    void pumped(Platform::ProxyStream& from, Platform::ProxyStream& to, qint64& count, qint64 held);
    // Sends `bytes` (and then the end, when `last`) and runs `then` once
    // they are out; with nothing to send and not last, runs it at once.
    void relay(Platform::ProxyStream& to, QByteArrayView bytes, bool last, std::function<void()> then);
    void passOn(Platform::ProxyStream& from, Platform::ProxyStream& to, qint64 count, bool last,
                std::function<void()> then);
    bool isCapturing() const;

    ProxyContext& m_context;
    Platform::ProxyStream& m_client;
    Platform::ProxyStream* m_upstream = nullptr;
    ExchangeMarks& m_marks;
    Owner& m_owner;
    std::optional<ExchangeStart> m_exchange;
    ClientReading m_clientReading = ClientReading::none;
    ClientReading m_requestReading = ClientReading::none;
    bool m_clientReadPending = false;
    bool m_isHeadRequest = false;
    // The request lets its connection carry another.
    bool m_clientKeeps = false;
    // What the request's Upgrade offers to switch to.
    QStringList m_offeredProtocols;
    // Sent whole on a kept connection, and safe to send again should the
    // origin have closed it unanswered (RFC 9110 §9.2.2).
    bool m_resendable = false;
    RequestBody m_requestBody;
    // What the client sent past the request: the start of its next one.
    QByteArray m_following;
    bool m_clientEnded = false;
    std::unique_ptr<ReplyFraming> m_reply;
    bool m_replyReadPending = false;
    // The origin was given up on: what its cancelled read reports is not news.
    bool m_originAbandoned = false;
    QString m_originHost;
    quint64 m_originTimer = 0;
    std::chrono::steady_clock::time_point m_originMovedAt;
};

} // namespace Features::NetworkInspector
