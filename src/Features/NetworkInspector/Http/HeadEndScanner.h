#pragma once

#include <QByteArrayView>

#include <optional>

namespace Features::NetworkInspector {

// Follows a growing buffer for where its head ends, as HttpMessage finds it,
// looking at each byte once: a head arriving in small pieces costs the
// reader one look per piece, not one over everything so far. The end can
// change twice at most: none, then a LF LF, then a CR LF CR LF.
class HeadEndScanner {
public:
    // Whether the end changed with the bytes added since the last call;
    // `buffer` holds everything so far.
    bool grew(QByteArrayView buffer);

private:
    qsizetype m_scanned = 0;
    bool m_strict = false;
    bool m_loose = false;
};

} // namespace Features::NetworkInspector
