#pragma once

#include "Core/InputTap/InputConsumer.h"

#include <QMutex>
#include <QThread>

#include <functional>

// A consumer whose answer a test chooses and which remembers what it saw.
class RecordingConsumer : public InputConsumer {
public:
    struct Setup {
        QString id;
        InputTapLocation location = InputTapLocation::session;
        InputEventKindSet kinds = {InputEventKind::keyDown};
        bool modifies = true;
        int order = 0;
        std::function<InputDecision(const InputEvent&)> answer = [](const InputEvent&) { return InputDecision::pass(); };
    };

    explicit RecordingConsumer(Setup setup) : m_setup(std::move(setup)) {}

    static std::shared_ptr<RecordingConsumer> make(Setup setup)
    {
        return std::make_shared<RecordingConsumer>(std::move(setup));
    }

    QString id() const override { return m_setup.id; }
    InputTapLocation location() const override { return m_setup.location; }
    InputEventKindSet kinds() const override { return m_setup.kinds; }
    bool modifies() const override { return m_setup.modifies; }
    int order() const override { return m_setup.order; }

    InputDecision decide(const InputEvent& event) override
    {
        QMutexLocker lock(&m_mutex);
        m_seen.push_back(event);
        m_threads.push_back(QThread::currentThread());
        return m_setup.answer(event);
    }
    void attach(const InputTapContext& context) override
    {
        QMutexLocker lock(&m_mutex);
        ++m_attached;
        m_context = context;
    }
    void detach() override
    {
        QMutexLocker lock(&m_mutex);
        ++m_detached;
        m_threads.push_back(QThread::currentThread());
    }

    std::vector<InputEvent> seen() const
    {
        QMutexLocker lock(&m_mutex);
        return m_seen;
    }
    std::vector<QThread*> threads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_threads;
    }
    int attached() const
    {
        QMutexLocker lock(&m_mutex);
        return m_attached;
    }
    int detached() const
    {
        QMutexLocker lock(&m_mutex);
        return m_detached;
    }
    InputTapContext context() const
    {
        QMutexLocker lock(&m_mutex);
        return m_context;
    }

private:
    Setup m_setup;
    mutable QMutex m_mutex;
    std::vector<InputEvent> m_seen;
    std::vector<QThread*> m_threads;
    int m_attached = 0;
    int m_detached = 0;
    InputTapContext m_context;
};

// The ids of the consumers in order.
inline QStringList idsOf(const InputConsumers& consumers)
{
    QStringList ids;
    for (const auto& consumer : consumers)
        ids.append(consumer->id());
    return ids;
}
