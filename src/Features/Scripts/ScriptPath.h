#pragma once

#include "Base/Threads/QueuedWork.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Scripts {

// The PATH scripts run with: the login shell's, asked once per run of the
// app off the GUI thread (the shell may take seconds). Nothing found is kept
// too, so a missing PATH is not looked up again; scripts then run with ours.
class ScriptPath {
public:
    using Provider = std::function<std::optional<QString>()>;
    using Resolved = std::function<void(const std::optional<QString>&)>;

    explicit ScriptPath(Provider provider);

    // Calls back on the GUI thread once the PATH is known, at once if it is.
    void whenResolved(Resolved done);
    // Starts the lookup when it was never done.
    void prepare();
    // What is known now: nothing before the lookup has ended.
    std::optional<QString> current() const;

private:
    void settle(std::optional<QString> path);

    Provider m_provider;
    std::optional<std::optional<QString>> m_resolved;
    QList<Resolved> m_waiting;
    bool m_resolving = false;
    Base::QueuedWork m_work{QStringLiteral("com.tessary.scripts")};
};

} // namespace Features::Scripts
