#include "Features/Sound/AudioProcessOwnership.h"

#include <QSet>

namespace Features::Sound {

namespace {

std::optional<QString> ownerByIdentifier(const QString& own, const AudioProcessOwnership::World& world)
{
    std::optional<QString> longest;
    for (const QString& app : world.applications)
        if (own.startsWith(app + u'.') && (!longest || app.size() > longest->size()))
            longest = app;
    return longest;
}

} // namespace

std::optional<QString> AudioProcessOwnership::owner(qint32 pid, const World& world)
{
    if (const auto app = world.applications.constFind(pid); app != world.applications.cend())
        return *app;
    if (const std::optional<QString> own = world.ownIdentifier ? world.ownIdentifier(pid) : std::nullopt)
        if (const std::optional<QString> owner = ownerByIdentifier(*own, world))
            return owner;
    if (const std::optional<QString> launched = world.launchedAs ? world.launchedAs(pid) : std::nullopt) {
        const QList<QString> apps = world.applications.values();
        if (apps.contains(*launched))
            return launched;
    }
    qint32 asked = pid;
    for (int level = 0; level < ancestorsAsked && world.parent; ++level) {
        const std::optional<qint32> parent = world.parent(asked);
        if (!parent || *parent < 2 || *parent == asked)
            return std::nullopt;
        if (const auto app = world.applications.constFind(*parent); app != world.applications.cend())
            return *app;
        asked = *parent;
    }
    return std::nullopt;
}

} // namespace Features::Sound
