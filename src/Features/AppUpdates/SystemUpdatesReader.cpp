#include "Features/AppUpdates/SystemUpdatesReader.h"

#include "Base/Process/Subprocess.h"

#include <QFileInfo>

namespace Features::AppUpdates {

SystemUpdatesReader::SystemUpdatesReader(Commands commands)
    : m_commands(std::move(commands))
{
}

std::optional<QString> SystemUpdatesReader::run(const QString& program, const QStringList& arguments) const
{
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        return std::nullopt;
    const auto output = Base::Subprocess::run(program, arguments, commandTimeout,
        Base::Subprocess::Environment{{QStringLiteral("LC_ALL"), QStringLiteral("C")}});
    if (!output || output->status != 0)
        return std::nullopt;
    return output->standardOut;
}

SystemUpdates SystemUpdatesReader::read(const QSet<SoftwareManager>& managers) const
{
    SystemUpdates updates;
    if (managers.contains(SoftwareManager::apt)) {
        if (const auto output = run(m_commands.apt, {QStringLiteral("list"), QStringLiteral("--upgradable")}))
            updates.apt = SystemUpdates::parseApt(*output);
    }
    if (managers.contains(SoftwareManager::flatpak)) {
        // The user's installation and the system's; either answering is enough.
        for (const QString& installation : {QStringLiteral("--user"), QStringLiteral("--system")}) {
            const auto output = run(m_commands.flatpak, {QStringLiteral("remote-ls"), QStringLiteral("--updates"), QStringLiteral("--app"),
                                                           QStringLiteral("--columns=application,version"), installation});
            if (!output)
                continue;
            if (!updates.flatpak)
                updates.flatpak.emplace();
            updates.flatpak->insert(SystemUpdates::parseFlatpak(*output));
        }
    }
    if (managers.contains(SoftwareManager::snap)) {
        if (const auto output = run(m_commands.snap, {QStringLiteral("refresh"), QStringLiteral("--list")}))
            updates.snap = SystemUpdates::parseSnap(*output);
    }
    return updates;
}

} // namespace Features::AppUpdates
