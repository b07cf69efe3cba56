#include "Features/Docker/DockerPaletteRows.h"

#include "Features/Docker/DockerContainerLook.h"
#include "Features/Docker/DockerQuery.h"

namespace Features::Docker {

namespace {

const QString dockerPaletteGroup = QStringLiteral("Docker");

} // namespace

QList<Shell::Action> DockerPaletteRows::rows(const DockerListing& listing, const QString& filter, const Hooks& hooks)
{
    switch (listing.kind) {
    case DockerListing::Kind::notRunning:
        return {notice(QStringLiteral("Docker is not running"), listing.reason)};
    case DockerListing::Kind::notInstalled:
        return {notice(QStringLiteral("Docker is not installed"),
                       QStringLiteral("Tessary looked for docker in /usr/bin, /usr/local/bin, /snap/bin, "
                                      "~/.docker/bin and Linuxbrew"))};
    case DockerListing::Kind::containers: break;
    }
    if (listing.containers.isEmpty())
        return {notice(QStringLiteral("No containers"), QStringLiteral("Docker is running and has no containers"))};
    const QList<DockerContainer> matching = DockerQuery::matching(listing.containers, filter);
    if (matching.isEmpty()) {
        const qsizetype count = listing.containers.size();
        return {notice(QStringLiteral("No container matches \u201C") + filter + QStringLiteral("\u201D"),
                       QString::number(count) + (count == 1 ? QStringLiteral(" container") : QStringLiteral(" containers"))
                           + QStringLiteral(" in all"))};
    }
    QList<Shell::Action> rows;
    rows.reserve(matching.size());
    for (const DockerContainer& container : matching)
        rows.append(row(container, hooks));
    return rows;
}

Shell::Action DockerPaletteRows::notice(const QString& title, const QString& detail)
{
    return Shell::ActionFields{
        .id = QStringLiteral("docker.notice"),
        .title = title,
        .symbol = QStringLiteral("shippingbox"),
        .group = dockerPaletteGroup,
        .run = [] {},
        .requirement = detail,
        .isSearchOnly = true,
        .remembers = false,
    };
}

Shell::Action DockerPaletteRows::row(const DockerContainer& container, const Hooks& hooks)
{
    using Command = DockerClient::Command;
    const auto verb = [&container, run = hooks.run](const char* title, const char* symbol, Command command) {
        return Shell::ActionAlternate{QString::fromLatin1(title), QString::fromLatin1(symbol), [container, run, command] {
                                          if (run)
                                              run(command, container);
                                      }};
    };
    const Shell::ActionAlternate showLog{QStringLiteral("Show Recent Log"), QStringLiteral("text.alignleft"),
                                         [container, show = hooks.showLog] {
                                             if (show)
                                                 show(container);
                                         }};
    const Shell::ActionAlternate start = verb("Start", "play.fill", Command::start);
    const Shell::ActionAlternate stop = verb("Stop", "stop.fill", Command::stop);
    const bool running = DockerContainerLook::isRunning(container);
    return Shell::ActionFields{
        .id = QStringLiteral("docker.") + container.id,
        .title = container.name,
        .symbol = running ? QStringLiteral("shippingbox.fill") : QStringLiteral("shippingbox"),
        .group = dockerPaletteGroup,
        .run = running ? showLog.run : start.run,
        .subtitle = subtitle(container),
        .isSearchOnly = true,
        .remembers = false,
        .alternate = running ? stop : start,
        .more = running ? QList<Shell::ActionAlternate>{showLog, verb("Restart", "arrow.clockwise", Command::restart), stop}
                        : QList<Shell::ActionAlternate>{start, showLog},
    };
}

QString DockerPaletteRows::subtitle(const DockerContainer& container)
{
    QStringList parts{DockerContainerLook::isRunning(container) ? QStringLiteral("Running") : container.status};
    if (!container.ports.isEmpty())
        parts << u':' + container.ports;
    if (container.project)
        parts << *container.project;
    parts << container.image;
    return parts.join(QStringLiteral(" \u00B7 "));
}

} // namespace Features::Docker
