#pragma once

#include <QString>

namespace Features::Servers {

struct ShareRelay;
struct ShareRequest;

class ShareConfirmationText {
public:
    // What the person reads before sharing: who listens, who can reach and
    // see it, the relay, when it ends, that the address will be copied.
    static QString message(const ShareRequest& request, const ShareRelay& relay);
};

} // namespace Features::Servers
