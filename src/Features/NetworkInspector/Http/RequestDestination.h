#pragma once

#include "Features/NetworkInspector/Http/HttpMessage.h"

#include <QString>

namespace Features::NetworkInspector {

// Where a request goes as the proxy routes it, read from its head: a plain
// request's host from its target, then its Host field; its port from its
// target, where the target names a host (80 unless it says), else from its
// Host field, else 80; with the path and URL it is recorded under, and its
// target and Host as they go on to the origin. A CONNECT's from its target,
// port 443 unless it says. The host is the one text that is checked against
// the rules, looked up, connected to and recorded.
struct RequestDestination {
    enum class Problem {
        none,
        portOutOfRange,
        noHost, // a plain request that names none
        // A name or address no URL could hold (RequestTarget::isHost), or an
        // absolute target whose authority cannot be read.
        notAHost,
    };
    Problem problem = Problem::none;
    HttpMessage::HostPort hostPort;
    QString path; // a plain request's, with its query
    QString url; // as the client would reach it
    // A plain request's target in origin form (RFC 9112 §3.2.1): an
    // absolute target's path and query ("/" or, for OPTIONS, "*", when it
    // has none); any other target as sent.
    QString originForm;
    // The Host field an absolute target's request goes on with, its own
    // authority (RFC 9112 §3.2.2); empty where the client's Host field
    // named the host and goes on as it is.
    QString hostField;

    static RequestDestination of(const HttpMessage::Head& head);
};

} // namespace Features::NetworkInspector
