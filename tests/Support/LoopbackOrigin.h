#pragma once

#include <QByteArray>
#include <QList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// An HTTP origin on 127.0.0.1, one request per connection, on a thread of
// its own. By default it answers every request with its target in a short
// body; it keeps every request head it read.
class LoopbackOrigin {
public:
    // The whole reply to a request head.
    using Answer = std::function<QByteArray(const QByteArray& head)>;

    explicit LoopbackOrigin(Answer answer = servedTarget);
    ~LoopbackOrigin();
    LoopbackOrigin(const LoopbackOrigin&) = delete;
    LoopbackOrigin& operator=(const LoopbackOrigin&) = delete;

    quint16 port() const { return m_port; }
    QList<QByteArray> heads() const;

    // "served " and the request's target, as text/plain.
    static QByteArray servedTarget(const QByteArray& head);

private:
    void serve();

    Answer m_answer;
    quint16 m_port = 0;
    int m_listener = -1;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_lock;
    QList<QByteArray> m_heads;
    std::thread m_thread;
};
