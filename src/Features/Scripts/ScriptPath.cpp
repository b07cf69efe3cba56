#include "Features/Scripts/ScriptPath.h"

namespace Features::Scripts {

ScriptPath::ScriptPath(Provider provider)
    : m_provider(std::move(provider))
{
}

void ScriptPath::whenResolved(Resolved done)
{
    if (m_resolved) {
        done(*m_resolved);
        return;
    }
    m_waiting.append(std::move(done));
    prepare();
}

void ScriptPath::prepare()
{
    if (m_resolved || m_resolving)
        return;
    if (!m_provider) {
        settle(std::nullopt);
        return;
    }
    m_resolving = true;
    m_work.run(m_provider, [this](std::optional<QString> path) {
        m_resolving = false;
        settle(std::move(path));
    });
}

void ScriptPath::settle(std::optional<QString> path)
{
    m_resolved = std::move(path);
    for (const Resolved& done : std::exchange(m_waiting, {}))
        done(*m_resolved);
}

std::optional<QString> ScriptPath::current() const
{
    return m_resolved ? *m_resolved : std::nullopt;
}

} // namespace Features::Scripts
