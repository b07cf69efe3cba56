#include "Features/Servers/ChosenTerminal.h"

#include "Features/Servers/TerminalLauncher.h"

#include <QFileInfo>

namespace Features::Servers {

ChosenTerminal::ChosenTerminal(TerminalLauncher& launcher, Core::Defaults& defaults, InstalledCheck isInstalled)
    : m_launcher(launcher)
    , m_defaults(defaults)
    , m_isInstalled(std::move(isInstalled))
{
}

QString ChosenTerminal::name() const
{
    return TerminalChoice::label(TerminalChoice::stored(m_defaults), true);
}

Base::Result<void> ChosenTerminal::run(const QString& command)
{
    if (const std::optional<TerminalLauncher::Failure> failure = m_launcher.run(command))
        return Base::failure(TerminalLauncher::failureName(*failure));
    return {};
}

bool ChosenTerminal::openIn(const QString& folder)
{
    return m_launcher.openIn(folder);
}

QStringList ChosenTerminal::choices() const
{
    QStringList labels;
    for (TerminalChoice::App app : TerminalChoice::allCases())
        labels.append(TerminalChoice::label(app, m_isInstalled(app)));
    return labels;
}

int ChosenTerminal::chosen() const
{
    return int(TerminalChoice::allCases().indexOf(TerminalChoice::stored(m_defaults)));
}

void ChosenTerminal::choose(int choice)
{
    const QList<TerminalChoice::App> apps = TerminalChoice::allCases();
    if (choice >= 0 && choice < apps.size())
        TerminalChoice::store(m_defaults, apps.at(choice));
}

Shell::ActionAlternate ChosenTerminal::openInVerb(const QStringList& paths)
{
    return {QStringLiteral("Open in ") + name(), QStringLiteral("terminal"), [this, first = paths.value(0)] {
                if (!first.isEmpty())
                    openIn(folderFor(first, QFileInfo(first).isDir()));
            }};
}

QString ChosenTerminal::folderFor(const QString& path, bool isFolder)
{
    return isFolder ? path : QFileInfo(path).absolutePath();
}

} // namespace Features::Servers
