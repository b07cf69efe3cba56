#include "Core/Automation/ShortcutRunner.h"

#include "Base/Log/Log.h"
#include "Base/Process/ChildProcess.h"
#include "Base/Process/Subprocess.h"
#include "Base/SystemError.h"
#include "Platform/System/SystemCommands.h"

#include <thread>

namespace Core {

ShortcutRunner::ShortcutRunner(Platform::SystemCommands& commands)
    : m_commands(commands)
{
}

QString ShortcutRunner::tool() const
{
    return m_commands.path(Platform::SystemCommand::shortcuts);
}

std::optional<QStringList> ShortcutRunner::arguments(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return QStringList{QStringLiteral("run"), trimmed};
}

void ShortcutRunner::run(const QString& name) const
{
    const std::optional<QStringList> toolArguments = arguments(name);
    if (!toolArguments)
        return;
    int failure = 0;
    std::shared_ptr<Base::ChildProcess> child = Base::ChildProcess::start({tool(), *toolArguments, {}, {}, {}}, &failure);
    if (!child) {
        Base::Log::app().error("Could not run the Shortcut: {}", Base::pub(Base::systemErrorText(failure)));
        return;
    }
    // The shortcut runs on; a thread of its own collects it when it ends.
    std::thread([child] {
        child->reap();
        if (const int status = child->status().value_or(0); status != 0)
            Base::Log::app().error("A Shortcut did not run: status {}", Base::pub(status));
    }).detach();
}

QString ShortcutRunner::noToolSentence()
{
    return QStringLiteral("There is no Shortcuts tool on Linux: the names are kept, and nothing runs.");
}

std::optional<QStringList> ShortcutRunner::names() const
{
    const std::optional<Base::Subprocess::Output> output = Base::Subprocess::run(tool(), {QStringLiteral("list")}, 10);
    if (!output || output->status != 0)
        return std::nullopt;
    return output->standardOut.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace Core
