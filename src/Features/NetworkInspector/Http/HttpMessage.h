#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace Features::NetworkInspector {

// The proxy's reader of HTTP/1.x heads: where a head ends, its first line,
// its header fields, how its body is framed. Pure; it never fails, a head
// that is incomplete or malformed is simply none.
class HttpMessage {
public:
    // Header fields by name as first written; a repeated name is merged into
    // the first (no two names differ only in letter case).
    using Headers = QMap<QString, QString>;

    struct RequestLine {
        QString method; // upper case
        QString target; // as sent
        QString version; // as sent; "HTTP/1.1" when the line has none
        bool operator==(const RequestLine&) const = default;
    };
    struct Head {
        RequestLine requestLine;
        Headers headers;
        qsizetype bodyOffset = 0; // just past the blank line
        bool operator==(const Head&) const = default;
    };
    struct StatusLine {
        QString version;
        int code = 0; // 100 ... 599
        QString reason;
        bool operator==(const StatusLine&) const = default;
    };
    struct ResponseHead {
        StatusLine statusLine;
        Headers headers;
        qsizetype bodyOffset = 0;
        bool operator==(const ResponseHead&) const = default;
    };
    struct HostPort {
        QString host;
        quint16 port = 0;
        bool operator==(const HostPort&) const = default;
    };

    // Where the head ends: just past the first CR LF CR LF, or, only when the
    // buffer holds none, past the first LF LF. None while the head is incomplete.
    static std::optional<qsizetype> headLength(QByteArrayView buffer);

    static std::optional<Head> parseRequest(QByteArrayView buffer);
    static std::optional<ResponseHead> parseResponse(QByteArrayView buffer);
    static Headers parseHeaders(const QStringList& lines);

    // The value of the field named `name` in any letter case.
    static std::optional<QString> header(QStringView name, const Headers& headers);
    // The Content-Length, at least 0; none when chunked or when no usable length is given.
    static std::optional<qint64> expectedBodyLength(const Headers& headers);
    // Whether the Transfer-Encoding names chunked anywhere.
    static bool isChunked(const Headers& headers);

    static HostPort splitHostPort(const QString& text, quint16 defaultPort);
};

} // namespace Features::NetworkInspector
