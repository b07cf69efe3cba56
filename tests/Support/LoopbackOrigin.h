#pragma once

#include <QByteArray>
#include <QList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// An HTTP origin on 127.0.0.1, each connection on a thread of its own (a
// client may open one it never sends on). It answers once it has the head
// and the body its Content-Length counts; by default with the request's
// target in a short body. It keeps every request it read, and, once the
// other side has closed, all that arrived on the connection. It serves one
// request a connection, closing its side after the reply, or every request
// that comes on a kept connection, a "100 Continue" first to one that
// expects it. A silent one accepts every connection and never answers nor
// closes it.
class LoopbackOrigin {
public:
    // The whole reply to a request: its head and its counted body.
    using Answer = std::function<QByteArray(const QByteArray& head)>;
    enum class Connections { onePerRequest, kept };
    struct Silent {};

    explicit LoopbackOrigin(Answer answer = servedTarget, Connections connections = Connections::onePerRequest);
    explicit LoopbackOrigin(Silent);
    ~LoopbackOrigin();
    LoopbackOrigin(const LoopbackOrigin&) = delete;
    LoopbackOrigin& operator=(const LoopbackOrigin&) = delete;

    quint16 port() const { return m_port; }
    QList<QByteArray> heads() const;
    // Each answered connection's bytes, head and all that followed, once its other side closed.
    QList<QByteArray> arrived() const;
    // The connections it accepted; a silent origin's, and those of them
    // whose other side has not closed yet.
    int accepted() const;
    int open() const;

    // "served " and the request's target, as text/plain.
    static QByteArray servedTarget(const QByteArray& head);

private:
    void serve();
    void answer(int connection);
    static qsizetype declaredEnd(const QByteArray& received, qsizetype from);

    Answer m_answer;
    Connections m_connections = Connections::onePerRequest;
    bool m_silent = false;
    int m_accepted = 0;
    std::vector<int> m_held;
    quint16 m_port = 0;
    int m_listener = -1;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_lock;
    QList<QByteArray> m_heads;
    QList<QByteArray> m_arrived;
    std::vector<std::thread> m_answering;
    std::thread m_thread;
};
