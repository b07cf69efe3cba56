#pragma once

#include "PolledServer.h"

#include <QByteArray>

#include <atomic>
#include <map>

// An HTTP origin that keeps its connections: it answers every request that
// comes on one with the short body BenchOrigin gives, in turn, and closes
// after a request that says "Connection: close".
class KeptOrigin final : public PolledServer {
public:
    KeptOrigin();
    ~KeptOrigin() override;

    // Connections accepted so far.
    int accepted() const { return m_accepted.load(); }

private:
    void accepted(int client) override;
    void readable(int socket) override;

    std::atomic<int> m_accepted{0};
    std::map<int, QByteArray> m_pending;
};
