#include "Core/InputTap/InputTapService.h"

#include "Base/Log/Log.h"
#include "Core/InputTap/InputEventIO.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Input/Tap/InputTapMaking.h"
#include "Platform/Permissions/PermissionProbe.h"

#include <QTimer>

namespace Core {

InputTapService::InputTapService(Platform::InputTapMaking& maker, Platform::FrontmostApplication& frontmost,
                                 Platform::PermissionProbe& permissions,
                                 std::chrono::milliseconds refusedRetryDelay, QObject* parent)
    : QObject(parent), m_maker(maker), m_frontmost(frontmost), m_permissions(permissions),
      m_refusedRetryDelay(refusedRetryDelay), m_engine(std::make_unique<InputTapEngine>(maker))
{
}

InputTapService::~InputTapService()
{
    // The taps and consumers are taken down on their own thread, which the
    // thread's destructor then waits for.
    if (m_thread.runLoop())
        removeEverything();
}

void InputTapService::setConsumers(const InputConsumers& consumers, const QString& owner)
{
    if (consumers.empty())
        m_owners.remove(owner);
    else
        m_owners.insert(owner, consumers);
    push();
}

bool InputTapService::isRefused() const
{
    return std::any_of(m_status.begin(), m_status.end(),
                       [](const auto& entry) { return entry.second.kind() == InputTapStatus::Case::refused; });
}

void InputTapService::push()
{
    const int generation = ++m_generation;
    InputConsumers consumers;
    for (const InputConsumers& owned : std::as_const(m_owners))
        consumers.insert(consumers.end(), owned.begin(), owned.end());

    if (consumers.empty()) {
        if (m_thread.runLoop()) {
            removeEverything();
            Base::Log::input().notice("Input taps removed");
        } else {
            setStatus({});
        }
        return;
    }
    if (!m_thread.thread()) {
        m_thread.start();
        startObserving();
    }
    if (!m_thread.runLoop())
        return;
    pushConsumers(consumers, generation);
}

void InputTapService::pushConsumers(const InputConsumers& consumers, int generation)
{
    InputTapEngine* engine = m_engine.get();
    const InputTapContext context = contextOnThread(true);
    const std::optional<QString> frontmost = m_frontmost.identifier();
    // The service outlives the thread (its destructor waits for it), and a
    // result still queued when the service goes is dropped with it.
    InputTapService* service = this;
    m_thread.schedule([engine, context, frontmost, consumers, service, generation] {
        engine->setFrontmostDesktopID(frontmost);
        const InputTapStatusMap status = engine->install(consumers, context);
        QMetaObject::invokeMethod(
            service,
            [service, status, generation, count = consumers.size()] { service->publish(status, generation, count); },
            Qt::QueuedConnection);
    });
}

void InputTapService::removeEverything()
{
    InputTapEngine* engine = m_engine.get();
    const InputTapContext context = contextOnThread(false);
    m_thread.schedule([engine, context] { engine->install({}, context); });
    m_thread.stop();
    stopObserving();
    setStatus({});
}

void InputTapService::publish(const InputTapStatusMap& status, int generation, size_t consumerCount)
{
    // A result of an older push is dropped without a word.
    if (generation != m_generation)
        return;
    setStatus(status);
    if (isRefused())
        Base::Log::input().error("An input tap was refused; Accessibility is probably not granted");
    else
        Base::Log::input().notice("Input taps running for {} consumers", Base::pub(qint64(consumerCount)));
}

void InputTapService::setStatus(const InputTapStatusMap& status)
{
    if (status == m_status)
        return;
    m_status = status;
}

InputTapContext InputTapService::contextOnThread(bool posting) const
{
    InputTapContext context;
    context.runLoop = m_thread.runLoop();
    if (posting) {
        Platform::InputTapMaking* maker = &m_maker;
        context.poster = [maker](const SyntheticInput& input) {
            for (const Platform::SystemInputEvent& event : InputEventIO::events(input))
                maker->post(event);
        };
    } else {
        context.poster = [](const SyntheticInput&) {};
    }
    return context;
}

void InputTapService::startObserving()
{
    m_observers.append(connect(&m_frontmost, &Platform::FrontmostApplication::activated, this,
                               [this](const QString& identifier) {
                                   InputTapEngine* engine = m_engine.get();
                                   std::optional<QString> frontmost;
                                   if (!identifier.isEmpty())
                                       frontmost = identifier;
                                   m_thread.schedule([engine, frontmost] { engine->setFrontmostDesktopID(frontmost); });
                               }));
    m_observers.append(connect(&m_permissions, &Platform::PermissionProbe::accessibilityChanged, this,
                               &InputTapService::retryRefused));
}

void InputTapService::stopObserving()
{
    for (const QMetaObject::Connection& observer : std::as_const(m_observers))
        disconnect(observer);
    m_observers.clear();
}

void InputTapService::retryRefused()
{
    if (!isRefused())
        return;
    QTimer::singleShot(m_refusedRetryDelay, this, [this] {
        if (isRefused())
            push();
    });
}

} // namespace Core
