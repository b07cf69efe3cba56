#pragma once

#include "Features/Servers/Sharing/ShareRelay.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Features::Servers {

// Picks the public address out of one stream of a share's ssh output, line
// by line: an https address under the relay's domain, nothing else. Holds at
// most one line of 2048 bytes; a longer line is skipped to its end. Only
// lines holding the scheme, or an escape that might split it, are decoded:
// the rest pass at the speed of a byte search.
class ShareAddressParser {
public:
    static constexpr qsizetype longestLine = 2048;
    static constexpr qsizetype longestCandidate = 300;

    explicit ShareAddressParser(ShareRelay relay);

    // The addresses on the lines this chunk completed, in order.
    QList<QUrl> feed(QByteArrayView chunk);

    // The distinct addresses of one line, in order.
    static QList<QUrl> addresses(const QString& line, const ShareRelay& relay);
    static std::optional<QUrl> address(QString candidate, const ShareRelay& relay);
    // The text without terminal escape sequences (colours, cursor moves).
    static QString strippingEscapes(const QString& text);

private:
    void append(QByteArrayView bytes);
    void endLine(QList<QUrl>& found);

    ShareRelay m_relay;
    QByteArray m_pending;
    bool m_discarding = false;
    // The line under way holds the scheme or an escape, so it is read when it ends.
    bool m_lineMatters = false;
};

} // namespace Features::Servers
