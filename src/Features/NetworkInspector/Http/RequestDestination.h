#pragma once

#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <QString>

namespace Features::NetworkInspector {

// Where a request goes as the proxy routes it, read from its head: a plain
// request's host and port from its target, then its Host field, then port
// 80, with the path and URL it is recorded under; a CONNECT's from its
// target, port 443 unless it says. The host is the one text that is checked
// against the rules, looked up, connected to and recorded.
struct RequestDestination {
    enum class Problem {
        none,
        portOutOfRange,
        noHost, // a plain request that names none
        notAHost, // a name or address no URL could hold (RequestTarget::isHost)
    };
    Problem problem = Problem::none;
    HttpMessage::HostPort hostPort;
    QString path; // a plain request's, with its query
    QString url; // as the client would reach it

    static RequestDestination of(const HttpMessage::Head& head);
};

} // namespace Features::NetworkInspector
