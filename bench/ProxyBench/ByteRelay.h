#pragma once

#include "PolledServer.h"

#include <map>

// The least a relay of kept connections can be: for each client it
// connects to the origin, then moves whatever either side sends to the
// other as it comes, looking at none of it.
class ByteRelay final : public PolledServer {
public:
    explicit ByteRelay(quint16 origin);
    ~ByteRelay() override;

private:
    void accepted(int client) override;
    void readable(int socket) override;

    quint16 m_origin;
    // Each socket and the one its bytes go to.
    std::map<int, int> m_peers;
};
