#include "Platform/Desktop/Wallpaper/PlasmaWallpaperBackend.h"

#include "Base/Files/RegularFile.h"
#include "Platform/Desktop/ConnectedScreens.h"
#include "Platform/Desktop/Wallpaper/WallpaperCommand.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace Platform::Linux {

namespace {

constexpr qsizetype largestAppletsFile = 4 * 1024 * 1024;

QString pathOf(const QString& stored)
{
    const QUrl url(stored);
    return url.isLocalFile() ? url.toLocalFile() : stored;
}

} // namespace

PlasmaWallpaperBackend::PlasmaWallpaperBackend(Tools tools, QString appletsFile)
    : m_tools(std::move(tools))
    , m_appletsFile(appletsFile.isEmpty()
                        ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                              + QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc")
                        : std::move(appletsFile))
{
}

WallpaperScreens PlasmaWallpaperBackend::screens() const
{
    return ConnectedScreens::list();
}

QStringList PlasmaWallpaperBackend::containmentsWithWallpaper(const QString& appletsText)
{
    static const QRegularExpression header(QStringLiteral(R"(^\[Containments\]\[(\d{1,9})\]\[Wallpaper\])"),
                                           QRegularExpression::MultilineOption);
    QStringList numbers;
    for (auto it = header.globalMatch(appletsText); it.hasNext();) {
        const QString number = it.next().captured(1);
        if (!numbers.contains(number))
            numbers.append(number);
    }
    return numbers;
}

std::optional<QString> PlasmaWallpaperBackend::read(const QStringList& groups, const QString& key) const
{
    QStringList arguments{QStringLiteral("--file"), m_appletsFile};
    for (const QString& group : groups)
        arguments << QStringLiteral("--group") << group;
    arguments << QStringLiteral("--key") << key;
    const auto text = WallpaperCommand::output(m_tools.readConfig, arguments);
    return text ? std::optional(text->trimmed()) : std::nullopt;
}

std::optional<DesktopWallpaper> PlasmaWallpaperBackend::current(const WallpaperScreen& screen)
{
    const auto bytes = Base::RegularFile::read(m_appletsFile, largestAppletsFile);
    if (!bytes.ok() || !bytes.value())
        return std::nullopt;
    const QString containments = QStringLiteral("Containments");
    for (const QString& number : containmentsWithWallpaper(QString::fromUtf8(**bytes))) {
        if (read({containments, number}, QStringLiteral("lastScreen")) != QString::number(screen.number))
            continue;
        const QStringList wallpaper{containments, number, QStringLiteral("Wallpaper")};
        if (read({containments, number}, QStringLiteral("wallpaperplugin")) == QStringLiteral("org.kde.slideshow")) {
            const auto folders = read(wallpaper + QStringList{QStringLiteral("org.kde.slideshow"), QStringLiteral("General")},
                                      QStringLiteral("SlidePaths"));
            const QString first = folders ? folders->section(u',', 0, 0).trimmed() : QString();
            if (first.isEmpty())
                return std::nullopt;
            return DesktopWallpaper{pathOf(first), true, {}};
        }
        const auto image = read(wallpaper + QStringList{QStringLiteral("org.kde.image"), QStringLiteral("General")},
                                QStringLiteral("Image"));
        if (!image || image->isEmpty())
            return std::nullopt;
        return DesktopWallpaper{pathOf(*image), false, {}};
    }
    return std::nullopt;
}

int PlasmaWallpaperBackend::set(const QString& path, const WallpaperScreens& screens)
{
    return WallpaperCommand::run(m_tools.applyImage, {path}) ? 0 : int(screens.size());
}

bool PlasmaWallpaperBackend::putBack(const DesktopWallpaper& wallpaper, const WallpaperScreen&)
{
    return !wallpaper.isFolder && WallpaperCommand::run(m_tools.applyImage, {wallpaper.path});
}

} // namespace Platform::Linux
