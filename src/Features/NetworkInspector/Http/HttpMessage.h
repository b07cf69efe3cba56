#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QSet>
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

    // How a body is delimited, read from the head's bytes as HTTP/1.1 reads
    // them (a line ends at a line feed, a carriage return before it
    // dropped), so that the proxy and the peer beyond it agree on where a
    // message ends. A fault is refused, never passed on.
    struct Framing {
        enum class Kind {
            unstated, // neither a length nor a coding
            length,
            chunked,
            // A last transfer coding other than chunked: a reply's body runs
            // to the close, a request's end cannot be told.
            codedToTheClose,
            // White space before a field's colon, a blank line before the
            // head's end, a carriage return not before a line feed or a
            // control character other than tab in a field line: a peer could
            // read the head otherwise.
            faultyHead,
            // A Content-Length that is not one plain number (or a list of the
            // same one).
            faultyLength,
        };
        Kind kind = Kind::unstated;
        qint64 length = 0; // of Kind::length
        // A coding with a Content-Length beside, which the coding overrules
        // (RFC 9112 §6.3): the length is dropped before the head goes on.
        bool lengthBeside = false;
        bool operator==(const Framing&) const = default;
    };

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
        Framing framing;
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
        Framing framing;
        bool operator==(const ResponseHead&) const = default;
    };
    struct HostPort {
        QString host;
        quint16 port = 0;
        bool operator==(const HostPort&) const = default;
    };

    // Where the head ends: just past its first empty line (HeadEndScanner).
    // None while the head is incomplete.
    static std::optional<qsizetype> headLength(QByteArrayView buffer);

    static std::optional<Head> parseRequest(QByteArrayView buffer);
    static std::optional<ResponseHead> parseResponse(QByteArrayView buffer);
    static Headers parseHeaders(const QStringList& lines);

    // The value of the field named `name` in any letter case.
    static std::optional<QString> header(QStringView name, const Headers& headers);
    // How the body after `head` (a whole head, through its blank line) is framed.
    static Framing framing(QByteArrayView head);
    // The request or status line of a whole head, without its end.
    static QByteArrayView firstLine(QByteArrayView head);
    // A whole head made anew: `firstLine`, the field lines of `head` but
    // those named (in lower case) in `dropped`, then `added` (whole lines
    // with their ends), every line ending in CR LF, and the empty line.
    static QByteArray rebuilt(QByteArrayView firstLine, QByteArrayView head, const QSet<QByteArray>& dropped,
                              QByteArrayView added = {});
    // The field names of a whole head, in lower case, as its lines give them.
    static QList<QByteArray> fieldNames(QByteArrayView head);
    // Whether a message with this version and these fields lets its
    // connection carry another exchange: HTTP/1.1 without a close option in
    // its Connection or Proxy-Connection field.
    static bool keepsConnection(const QString& version, const Headers& headers);
    // Whether a request with this method may be sent twice to the same
    // effect (RFC 9110 §9.2.2).
    static bool isIdempotent(QStringView method);

    static HostPort splitHostPort(const QString& text, quint16 defaultPort);
};

} // namespace Features::NetworkInspector
