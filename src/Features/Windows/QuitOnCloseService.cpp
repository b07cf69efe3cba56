#include "Features/Windows/QuitOnCloseService.h"

#include "Base/Log/Log.h"
#include "Platform/Applications/AppQuit.h"
#include "Platform/Applications/RunningApplications.h"

#include <QSet>

namespace Features::Windows {

QuitOnCloseService::QuitOnCloseService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

QuitOnCloseService::~QuitOnCloseService() = default;

void QuitOnCloseService::start()
{
    if (m_running)
        return;
    m_running = true;
    ++m_lifecycle;
    m_following = connect(&m_dependencies.running, &Platform::RunningApplications::changed, this,
                          &QuitOnCloseService::follow);
    m_dependencies.running.watch();
    reattach();
    emit changed();
}

void QuitOnCloseService::stop()
{
    if (!m_running)
        return;
    m_running = false;
    ++m_lifecycle;
    disconnect(m_following);
    m_watches.clear();
    emit changed();
}

std::optional<Platform::RunningApplication> QuitOnCloseService::listed(qint32 pid) const
{
    for (const Platform::RunningApplication& application : m_dependencies.running.applications())
        if (application.pid == pid)
            return application;
    return std::nullopt;
}

bool QuitOnCloseService::covers(const Platform::RunningApplication& application) const
{
    return m_dependencies.policy().covers(application.identifier, application.isRegular,
                                          m_dependencies.ownIdentifier);
}

void QuitOnCloseService::reattach()
{
    if (!m_running)
        return;
    const QuitOnClosePolicy policy = m_dependencies.policy();
    QSet<qint32> covered;
    for (const Platform::RunningApplication& application : m_dependencies.running.applications()) {
        if (!policy.covers(application.identifier, application.isRegular, m_dependencies.ownIdentifier))
            continue;
        covered.insert(application.pid);
        if (m_watches.contains(application.pid))
            continue;
        m_watches.insert(application.pid, Watched{{}, application, {}});
        // The first judgement only records the count.
        schedule(application.pid);
    }
    for (auto it = m_watches.begin(); it != m_watches.end();)
        it = covered.contains(it.key()) || !listed(it.key()) ? std::next(it) : m_watches.erase(it);
    emit changed();
}

std::optional<QuitOnCloseWatch::Count> QuitOnCloseService::countOf(qint32 pid) const
{
    if (const std::optional<Platform::RunningApplication> application = listed(pid))
        return QuitOnCloseWatch::Count{int(application->windows.size()), 0, false};
    // Dropped from the list: no window left anywhere, or gone.
    if (m_dependencies.isAlive(pid))
        return QuitOnCloseWatch::Count{0, 0, false};
    return std::nullopt;
}

void QuitOnCloseService::follow()
{
    for (auto it = m_watches.begin(); it != m_watches.end();) {
        const std::optional<QuitOnCloseWatch::Count> count = countOf(it.key());
        if (!count) {
            it = m_watches.erase(it);
            continue;
        }
        if (const std::optional<Platform::RunningApplication> application = listed(it.key()))
            it->application = *application;
        const bool moved = count->windows != it->watch.windowCount() && count->windows != it->scheduledFor;
        const qint32 pid = it.key();
        ++it;
        if (moved)
            schedule(pid);
    }
    reattach();
}

void QuitOnCloseService::schedule(qint32 pid)
{
    const auto found = m_watches.find(pid);
    if (found == m_watches.end())
        return;
    const std::optional<QuitOnCloseWatch::Count> count = countOf(pid);
    found->scheduledFor = count ? count->windows : std::nullopt;
    const int token = found->watch.schedule();
    const int lifecycle = m_lifecycle;
    m_dependencies.later(quietMilliseconds, [this, pid, token, lifecycle] {
        if (lifecycle == m_lifecycle)
            judge(pid, token);
    });
}

void QuitOnCloseService::judge(qint32 pid, int token)
{
    const auto found = m_watches.find(pid);
    if (found == m_watches.end())
        return;
    const std::optional<QuitOnCloseWatch::Count> count = countOf(pid);
    found->scheduledFor.reset();
    if (!found->watch.judge(token, count.value_or(QuitOnCloseWatch::Count{std::nullopt, std::nullopt, true})))
        return;
    const Platform::RunningApplication application = found->application;
    if (!covers(application))
        return;
    m_dependencies.quitter.quit(application);
    const QString identifier = application.identifier.value_or(QString());
    Base::Log::windows().info("last window closed: {}, asked to quit through its own quit action, if it has one",
                              Base::pub(identifier));
    m_lastQuit = application.name.value_or(identifier);
    emit changed();
}

} // namespace Features::Windows
