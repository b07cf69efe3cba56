#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QObject;

namespace Features::Network {

// Asks a public resolver how long a TCP connection takes and which address
// the machine's traffic leaves from. Everything runs on the caller's event
// loop without waiting; each answer comes once, through its callback, and
// not at all once `context` is gone.
class NetworkProbe {
public:
    struct Endpoints {
        QString host;
        quint16 port = 443;
        QUrl traceUrl;
    };
    struct Latency {
        double latency = 0; // seconds
        double jitter = 0;
    };

    static constexpr int connectTimeoutMs = 3000;
    static constexpr int traceTimeoutMs = 5000;

    // The resolver at `address`: TCP on 443 and its trace page over HTTPS.
    static Endpoints endpointsFor(const QString& address);

    // One TCP connect time in seconds on the monotonic clock, or none after
    // a failure or `timeoutMs`.
    static void latency(const QString& host, quint16 port, QObject* context, std::function<void(std::optional<double>)> done,
                        int timeoutMs = connectTimeoutMs);
    // `samples` attempts one after another (at least one); none when every
    // attempt failed.
    static void latencyAndJitter(const QString& host, quint16 port, int samples, QObject* context,
                                 std::function<void(std::optional<Latency>)> done, int timeoutMs = connectTimeoutMs);
    // The address the trace page reports; none after a failure, an answer
    // that is not a success, a body past its cap or `timeoutMs` in all.
    static void publicIP(QNetworkAccessManager& network, const QUrl& traceUrl, QObject* context,
                         std::function<void(std::optional<QString>)> done, int timeoutMs = traceTimeoutMs);

    // The first "ip=" line of a trace body, when it is an IPv4 or IPv6 address.
    static std::optional<QString> addressFromTrace(const QByteArray& body);
};

} // namespace Features::Network
