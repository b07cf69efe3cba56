#pragma once

#include <QString>

#include <optional>

namespace Features::NetworkInspector {

// A request line's target taken apart as the proxy routes it: an absolute
// URL ("http://host:8080/a?b=1") gives its host and any port it names, an
// origin path ("/a?b=1") only its path and query. Nothing is decoded.
struct RequestTarget {
    QString host; // without brackets; empty when the target names none
    std::optional<qint64> port; // as written, possibly out of range; none when not written
    QString path; // without the query or fragment
    std::optional<QString> query;

    bool operator==(const RequestTarget&) const = default;

    // None when the target names an authority that cannot be read (an
    // unclosed bracket, a port that is not a number).
    static std::optional<RequestTarget> parse(const QString& target);
    // Whether the target is in absolute form: a scheme, "://", and the rest.
    static bool isAbsolute(const QString& target);

    // Whether `host` (without brackets) is a name or an address as a URL
    // writes one: an IPv6 address's digits, colons and dots, or a name's
    // letters, digits and marks, "-._~", "!$&'()*+,;=" and "%" with two hex
    // digits. A control character, a space or any other character is none.
    static bool isHost(QStringView host);
};

} // namespace Features::NetworkInspector
