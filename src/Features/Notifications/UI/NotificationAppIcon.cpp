#include "Features/Notifications/UI/NotificationAppIcon.h"

#include "Base/Threads/QueuedWork.h"
#include "Features/Notifications/MirroredNotification.h"
#include "Features/Notifications/NotificationApplications.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/RunningApplications.h"
#include "UI/Kit/Symbols.h"

#include <QDir>
#include <QPixmap>

namespace Features::Notifications {

NotificationAppIcon::NotificationAppIcon(Platform::ApplicationCatalogue& catalogue,
                                         Platform::RunningApplications& running, QObject* parent)
    : QObject(parent)
    , m_catalogue(catalogue)
    , m_running(running)
    , m_lookUps(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.notifications.icons")))
{
}

NotificationAppIcon::~NotificationAppIcon() = default;

QIcon NotificationAppIcon::themeIcon(const std::optional<QString>& name)
{
    UI::Symbols::icon(QStringLiteral("app")); // readies the desktop's icon theme
    if (name && QDir::isAbsolutePath(*name)) {
        QIcon icon(*name);
        if (!icon.isNull())
            return icon;
    } else if (name && QIcon::hasThemeIcon(*name)) {
        return QIcon::fromTheme(*name);
    }
    return genericIcon();
}

QIcon NotificationAppIcon::genericIcon()
{
    // A notification's own icon, not the theme's executable file: that one
    // draws as a blue diamond that names no app.
    if (const QIcon bell = UI::Symbols::themeIcon(QStringLiteral("preferences-system-notifications")); !bell.isNull())
        return bell;
    return UI::Symbols::icon(QStringLiteral("bell"));
}

QIcon NotificationAppIcon::icon(const MirroredNotification& entry)
{
    const NotificationPicture& picture = entry.picture;
    if (!picture.image.isNull())
        return QIcon(QPixmap::fromImage(picture.image));
    if (!picture.iconNames.isEmpty()) {
        UI::Symbols::icon(QStringLiteral("app")); // readies the desktop's icon theme
        for (const QString& name : picture.iconNames) {
            if (QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
        }
    }
    return icon(entry.appName, entry.desktopEntry);
}

QIcon NotificationAppIcon::icon(const QString& appName, const std::optional<QString>& desktopEntry)
{
    // An id and a name cannot be taken for one another: an id holds no space and a name no slash.
    const QString asked = desktopEntry ? QStringLiteral("/") + *desktopEntry : appName;
    if (const auto known = m_icons.constFind(asked); known != m_icons.cend())
        return *known;
    if (!m_asked.contains(asked)) {
        m_asked.insert(asked);
        std::optional<QString> runningEntry;
        for (const Platform::RunningApplication& app : m_running.applications()) {
            if (app.name == appName) {
                runningEntry = app.entryFile;
                break;
            }
        }
        Platform::ApplicationCatalogue& catalogue = m_catalogue;
        m_lookUps->run(
            [&catalogue, appName, desktopEntry, runningEntry] {
                std::optional<QString> entry =
                    desktopEntry ? NotificationApplications::entryWithId(catalogue, *desktopEntry) : std::nullopt;
                if (!entry)
                    entry = runningEntry ? runningEntry : NotificationApplications::entryNamed(catalogue, appName);
                return entry ? NotificationApplications::iconName(*entry) : std::nullopt;
            },
            [this, asked](const std::optional<QString>& iconName) {
                m_icons.insert(asked, themeIcon(iconName));
                emit iconsChanged();
            });
    }
    return themeIcon(std::nullopt);
}

} // namespace Features::Notifications
