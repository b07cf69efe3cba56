#pragma once

#include <QtGlobal>

#include <set>
#include <thread>

// A stand-in server of the benchmark on 127.0.0.1: one thread polls its
// listener and every socket it watches, and hands each event on. A server
// starts its thread once it is whole and stops it before it goes.
class PolledServer {
public:
    PolledServer();
    virtual ~PolledServer();
    PolledServer(const PolledServer&) = delete;
    PolledServer& operator=(const PolledServer&) = delete;

    quint16 port() const { return m_port; }
    bool isListening() const { return m_listener >= 0; }

protected:
    void start();
    void stop();
    // On the thread: a client came, or a watched socket has bytes or its end.
    virtual void accepted(int client) = 0;
    virtual void readable(int socket) = 0;
    void watch(int socket) { m_watched.insert(socket); }
    // Stops watching `socket` and closes it.
    void close(int socket);

private:
    void serve();

    quint16 m_port = 0;
    int m_listener = -1;
    int m_wake = -1;
    std::set<int> m_watched;
    std::thread m_thread;
};
