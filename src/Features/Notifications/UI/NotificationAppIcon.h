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

// The icon of the app a banner names: the Icon= of its desktop entry (the
// running app's, else the installed one of that Name), cached by name for
// as long as Tessary runs. A name not yet looked up shows the generic
// application icon until its look-up, off the GUI thread, comes back.
class NotificationAppIcon : public QObject {
    Q_OBJECT
public:
    NotificationAppIcon(Platform::ApplicationCatalogue& catalogue, Platform::RunningApplications& running,
                        QObject* parent = nullptr);
    ~NotificationAppIcon() override;

    QIcon icon(const QString& appName);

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
