#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace Base {
class QueuedWork;
}

namespace Platform {
class ApplicationCatalogue;
class RunningApplications;
}

namespace Features::Notifications {

struct MirroredNotification;

// A banner's picture: its own (the image it came with, else the first theme
// icon it named that the theme has), else the icon of the app it names: the
// Icon= of its desktop entry (the one the banner named by its id, else the
// running app's, else the installed one of that Name), cached by entry or
// name for as long as Tessary runs. A name without an entry, or not yet
// looked up (off the GUI thread), shows the theme's notification icon.
class NotificationAppIcon : public QObject {
    Q_OBJECT
public:
    NotificationAppIcon(Platform::ApplicationCatalogue& catalogue, Platform::RunningApplications& running,
                        QObject* parent = nullptr);
    ~NotificationAppIcon() override;

    // The banner's own picture, else its app's icon.
    QIcon icon(const MirroredNotification& entry);
    // By the desktop entry the banner named, else by the app's name.
    QIcon icon(const QString& appName, const std::optional<QString>& desktopEntry = std::nullopt);
    // What an app without an icon of its own shows.
    static QIcon genericIcon();

signals:
    // A look-up came back: icons asked for before may now be others.
    void iconsChanged();

private:
    static QIcon themeIcon(const std::optional<QString>& name);

    Platform::ApplicationCatalogue& m_catalogue;
    Platform::RunningApplications& m_running;
    QHash<QString, QIcon> m_icons;
    QSet<QString> m_asked;
    std::unique_ptr<Base::QueuedWork> m_lookUps;
};

} // namespace Features::Notifications
