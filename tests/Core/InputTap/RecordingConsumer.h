#pragma once

#include "Core/InputTap/InputConsumer.h"

#include <QMutex>
#include <QThread>

#include <functional>

// A consumer whose answer a test chooses and which remembers what it saw.
class RecordingConsumer : public Core::InputConsumer {
public:
    struct Setup {
        QString id;
        Platform::InputTapLocation location = Platform::InputTapLocation::session;
        Core::InputEventKindSet kinds = {Core::InputEventKind::keyDown};
        bool modifies = true;
        int order = 0;
        std::function<Core::InputDecision(const Core::InputEvent&)> answer = [](const Core::InputEvent&) { return Core::InputDecision::pass(); };
    };

    explicit RecordingConsumer(Setup setup) : m_setup(std::move(setup)) {}

    static std::shared_ptr<RecordingConsumer> make(Setup setup)
    {
        return std::make_shared<RecordingConsumer>(std::move(setup));
    }

    QString id() const override { return m_setup.id; }
    Platform::InputTapLocation location() const override { return m_setup.location; }
    Core::InputEventKindSet kinds() const override { return m_setup.kinds; }
    bool modifies() const override { return m_setup.modifies; }
    int order() const override { return m_setup.order; }

    Core::InputDecision decide(const Core::InputEvent& event) override
    {
        QMutexLocker lock(&m_mutex);
        m_seen.push_back(event);
        m_threads.push_back(QThread::currentThread());
        return m_setup.answer(event);
    }
    void attach(const Core::InputTapContext& context) override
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

    std::vector<Core::InputEvent> seen() const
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
    Core::InputTapContext context() const
    {
        QMutexLocker lock(&m_mutex);
        return m_context;
    }

private:
    Setup m_setup;
    mutable QMutex m_mutex;
    std::vector<Core::InputEvent> m_seen;
    std::vector<QThread*> m_threads;
    int m_attached = 0;
    int m_detached = 0;
    Core::InputTapContext m_context;
};

// The ids of the consumers in order.
inline QStringList idsOf(const Core::InputConsumers& consumers)
{
    QStringList ids;
    for (const auto& consumer : consumers)
        ids.append(consumer->id());
    return ids;
}
