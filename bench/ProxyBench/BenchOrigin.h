#pragma once

#include <QtGlobal>

#include <atomic>
#include <thread>
#include <vector>

// What the proxy is measured against, on 127.0.0.1: an HTTP origin that
// answers each request on its own connection, one at a time ("/bytes/N"
// gives N zero bytes, anything else a short body), and a sink that takes
// connections and holds them open without a word, for idle tunnels.
class BenchOrigin {
public:
    BenchOrigin();
    ~BenchOrigin();
    BenchOrigin(const BenchOrigin&) = delete;
    BenchOrigin& operator=(const BenchOrigin&) = delete;

    quint16 port() const { return m_port; }
    quint16 sinkPort() const { return m_sinkPort; }
    bool isListening() const { return m_listener >= 0 && m_sink >= 0; }

private:
    void serve();
    void hold();

    quint16 m_port = 0;
    quint16 m_sinkPort = 0;
    int m_listener = -1;
    int m_sink = -1;
    std::atomic<bool> m_stopping{false};
    std::vector<int> m_held;
    std::thread m_server;
    std::thread m_holder;
};
