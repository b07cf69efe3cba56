#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QThread;

namespace Base {

// Work that must leave the GUI thread and run one piece at a time, in the
// order given, on one named thread. The thread starts with the first piece;
// dropping the queue lets the running piece finish and discards the rest.
class SerialQueue {
public:
    explicit SerialQueue(QString label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const QString& label() const { return m_label; }

    void async(std::function<void()> work);

private:
    QString m_label;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_context;
};

} // namespace Base
