#pragma once

#include "Core/InputTap/InputConsumer.h"
#include "Core/InputTap/InputTapEngine.h"
#include "Core/InputTap/InputTapStatus.h"
#include "Core/InputTap/InputTapThread.h"

#include <QMap>
#include <QMetaObject>
#include <QObject>

#include <chrono>

namespace Platform {
class FrontmostApplication;
class InputTapMaking;
class PermissionProbe;
}

namespace Core {

// The single owner of the program's event taps. Features hand over their
// consumers under an owner name; the tap thread runs while any consumer
// exists. Everything here is on the GUI thread; the engine is reached only
// through work scheduled on the tap thread.
class InputTapService : public QObject {
    Q_OBJECT
public:
    InputTapService(Platform::InputTapMaking& maker, Platform::FrontmostApplication& frontmost,
                    Platform::PermissionProbe& permissions,
                    std::chrono::milliseconds refusedRetryDelay = std::chrono::milliseconds(500),
                    QObject* parent = nullptr);
    ~InputTapService() override;

    // Stores the owner's consumers, or removes the owner when the list is
    // empty, and applies every owner's consumers.
    void setConsumers(const InputConsumers& consumers, const QString& owner);

    // The outcome of the latest applied push; empty while no consumer is installed.
    const InputTapStatusMap& status() const { return m_status; }
    // True when any location's tap was refused.
    bool isRefused() const;

    // The tap thread, present while any consumer is installed.
    const InputTapThread& thread() const { return m_thread; }


private:
    void push();
    void pushConsumers(const InputConsumers& consumers, int generation);
    void removeEverything();
    void publish(const InputTapStatusMap& status, int generation, size_t consumerCount);
    void setStatus(const InputTapStatusMap& status);
    void startObserving();
    void stopObserving();
    void retryRefused();
    InputTapContext contextOnThread(bool posting) const;

    Platform::InputTapMaking& m_maker;
    Platform::FrontmostApplication& m_frontmost;
    Platform::PermissionProbe& m_permissions;
    std::chrono::milliseconds m_refusedRetryDelay;
    QMap<QString, InputConsumers> m_owners;
    int m_generation = 0;
    InputTapStatusMap m_status;
    QList<QMetaObject::Connection> m_observers;
    // Declared before the thread: the thread's last work still uses it.
    std::unique_ptr<InputTapEngine> m_engine;
    InputTapThread m_thread;
};

} // namespace Core
