#include "UI/Kit/TaskBarPresence.h"

#include "Base/Log/Log.h"
#include "Platform/Desktop/ApplicationHost.h"
#include "Platform/Desktop/DesktopBackends.h"

#include <QMetaObject>
#include <QWidget>

namespace UI {

TaskBarPresence::TaskBarPresence(Platform::ApplicationHost& host, QObject* parent)
    : QObject(parent)
    , m_host(host)
{
}

void TaskBarPresence::opened(QWidget* window)
{
    m_open.insert(window);
    update(window);
}

void TaskBarPresence::closed(QWidget* window)
{
    m_open.remove(window);
    QMetaObject::invokeMethod(this, [this] { update(nullptr); }, Qt::QueuedConnection);
}

void TaskBarPresence::update(QWidget* opening)
{
    using Platform::ActivationPolicy;
    const ActivationPolicy wanted = m_open.isEmpty() ? ActivationPolicy::accessory : ActivationPolicy::regular;
    if (m_host.activationPolicy() == wanted)
        return;
    m_host.setActivationPolicy(wanted);
    if (wanted == ActivationPolicy::regular && opening)
        opening->activateWindow();
    Base::Log::app().notice("Task bar presence {}", Base::pub(wanted == ActivationPolicy::regular ? "shown" : "hidden"));
}

} // namespace UI
