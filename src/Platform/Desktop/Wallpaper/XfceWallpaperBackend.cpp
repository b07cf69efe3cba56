#include "Platform/Desktop/Wallpaper/XfceWallpaperBackend.h"

#include "Platform/Desktop/ConnectedScreens.h"
#include "Platform/Desktop/Wallpaper/WallpaperCommand.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace Platform::Linux {

namespace {

const QString xfceChannel = QStringLiteral("xfce4-desktop");

int workspaceOf(const QString& property)
{
    static const QRegularExpression workspace(QStringLiteral(R"(/workspace(\d+)/)"));
    return workspace.match(property).captured(1).toInt();
}

} // namespace

XfceWallpaperBackend::XfceWallpaperBackend(Tools tools)
    : m_tools(std::move(tools))
{
}

WallpaperScreens XfceWallpaperBackend::screens() const
{
    return ConnectedScreens::list();
}

QStringList XfceWallpaperBackend::imageProperties(const QString& listing, const QString& output)
{
    const QString prefix = QStringLiteral("/backdrop/screen0/monitor") + output + QStringLiteral("/workspace");
    static const QRegularExpression rest(QStringLiteral(R"(^\d+/last-image$)"));
    QStringList found;
    for (const QString& line : listing.split(u'\n', Qt::SkipEmptyParts)) {
        const QString property = line.trimmed();
        if (property.startsWith(prefix) && rest.match(QStringView(property).mid(prefix.size())).hasMatch())
            found.append(property);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const QString& a, const QString& b) { return workspaceOf(a) < workspaceOf(b); });
    if (found.isEmpty())
        found.append(prefix + QStringLiteral("0/last-image"));
    return found;
}

QStringList XfceWallpaperBackend::properties(const QString& output) const
{
    const auto listing = WallpaperCommand::output(m_tools.query, {QStringLiteral("-c"), xfceChannel, QStringLiteral("-l")});
    return imageProperties(listing.value_or(QString()), output);
}

std::optional<DesktopWallpaper> XfceWallpaperBackend::current(const WallpaperScreen& screen)
{
    const auto path = WallpaperCommand::output(
        m_tools.query, {QStringLiteral("-c"), xfceChannel, QStringLiteral("-p"), properties(screen.output).first()});
    if (!path || path->trimmed().isEmpty())
        return std::nullopt;
    const QString shown = path->trimmed();
    return DesktopWallpaper{shown, QFileInfo(shown).isDir(), {}};
}

bool XfceWallpaperBackend::show(const QString& path, const WallpaperScreen& screen)
{
    bool shown = true;
    for (const QString& property : properties(screen.output)) {
        shown = WallpaperCommand::run(m_tools.query, {QStringLiteral("-c"), xfceChannel, QStringLiteral("-p"), property,
                                                       QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("string"),
                                                       QStringLiteral("-s"), path})
            && shown;
    }
    return shown;
}

int XfceWallpaperBackend::set(const QString& path, const WallpaperScreens& screens)
{
    return int(std::count_if(screens.cbegin(), screens.cend(),
                             [&](const WallpaperScreen& screen) { return !show(path, screen); }));
}

bool XfceWallpaperBackend::putBack(const DesktopWallpaper& wallpaper, const WallpaperScreen& screen)
{
    return !wallpaper.isFolder && show(wallpaper.path, screen);
}

void XfceWallpaperBackend::openSettings()
{
    WallpaperCommand::start(m_tools.settings, {});
}

} // namespace Platform::Linux
