#include "Core/Automation/ShortcutRunner.h"

#include "Base/Log/Log.h"

namespace Core {

void ShortcutRunner::run(const QString& name) const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    if (!m_scripts.run) {
        Base::Log::app().error("Could not run the script {}: scripts cannot be run here", Base::priv(trimmed));
        return;
    }
    if (const Base::Result<void> started = m_scripts.run(trimmed); !started)
        Base::Log::app().error("Could not run the script {}: {}", Base::priv(trimmed), Base::pub(started.error()));
}

QString ShortcutRunner::noToolSentence()
{
    return QStringLiteral("Your scripts cannot be listed here: the names are kept, and nothing runs.");
}

std::optional<QStringList> ShortcutRunner::names() const
{
    if (!m_scripts.names)
        return std::nullopt;
    return m_scripts.names();
}

} // namespace Core
