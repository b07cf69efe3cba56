#pragma once

#include <QString>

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
    static QString requestNotHttp();
    static QString requestHeadTooLarge();
    // Why the listener could not listen on `port`, from its errno.
    static QString listenerFailure(int error, quint16 port);
};

} // namespace Features::NetworkInspector
