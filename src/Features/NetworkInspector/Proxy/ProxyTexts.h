#pragma once

#include <QString>

#include <chrono>

namespace Features::NetworkInspector {

// The sentences the proxy answers or records with, each true on Linux.
class ProxyTexts {
public:
    static QString portOutOfRange();
    static QString notThroughTheProxy();
    static QString notTunnellingToItself();
    static QString blocked(const QString& rule);
    static QString nameDoesNotResolve(const QString& host);
    static QString unreachable(const QString& description);
    static QString unreachableDirectly(const QString& host);
    static QString ownConnections();
    static QString replyNotHttp();
    // The origin sent no reply byte within `allowed`; the client is answered 504 with it.
    static QString originSilent(const QString& host, std::chrono::milliseconds allowed);
    // `open` connections to the origin were held and none ended within `waited`.
    static QString originBusy(const QString& host, int open, std::chrono::milliseconds waited);
    // The origin fell silent for `allowed` in the middle of its reply.
    static QString originStalled(const QString& host, std::chrono::milliseconds allowed);
    static QString requestNotHttp();
    static QString hostNotValid();
    // Where the request or the reply ends cannot be told for certain from what it says.
    static QString requestEndUnclear();
    static QString replyEndUnclear();
    // The origin answered 101 to a request that offered no such protocol.
    static QString unaskedSwitch();
    static QString requestHeadTooLarge();
    // Why the listener could not listen on `port`, from its errno.
    static QString listenerFailure(int error, quint16 port);
};

} // namespace Features::NetworkInspector
