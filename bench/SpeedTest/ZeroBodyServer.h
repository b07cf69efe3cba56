#pragma once

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A loopback HTTP/1.1 server that answers every request for "?bytes=N" with
// N zero bytes, one blocking thread per connection, so that the client under
// measurement is the slow side and never the server.
class ZeroBodyServer {
public:
    ZeroBodyServer();
    ~ZeroBodyServer();
    ZeroBodyServer(const ZeroBodyServer&) = delete;
    ZeroBodyServer& operator=(const ZeroBodyServer&) = delete;

    bool listening() const { return m_listener >= 0; }
    uint16_t port() const { return m_port; }

private:
    void acceptConnections();
    static void serve(int connection);

    int m_listener = -1;
    uint16_t m_port = 0;
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<int> m_connections;
    std::vector<std::thread> m_servers;
};
