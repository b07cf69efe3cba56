#pragma once

#include "Platform/Desktop/Notifications/Notifier.h"

#include <QHash>
#include <QList>
#include <QVariantMap>

namespace Platform::Linux {

// Notifications over org.freedesktop.Notifications. The first notification
// (or question) asks GetCapabilities once: the body goes as markup-escaped
// text to a server that reads markup, as it is otherwise. Notifications
// posted before that answer wait for it; a server that gave none within the
// bound is asked again at the next one. A notification not taken within
// the bound fails, so that its poster shows it another way. The id the
// server gives each key is kept, so the next one with that key replaces it.
class FreedesktopNotifier : public Notifier {
    Q_OBJECT
public:
    // An empty address means the session bus of the environment.
    explicit FreedesktopNotifier(QString address = {}, QObject* parent = nullptr);
    ~FreedesktopNotifier() override;

    bool canNotify() override;
    void requestAuthorisation(std::function<void(bool answered)> answered) override;
    std::optional<bool> isAuthorised() const override { return m_isAuthorised; }
    void setPicture(const QImage& picture) override;
    void post(const DesktopNotification& notification, std::function<void(const QString& failure)> failed = {},
              std::function<void()> shown = {}) override;

    // Escapes the three characters body markup gives meaning to.
    static QString markupEscaped(const QString& text);

private:
    struct Answered {
        std::function<void(const QString&)> failed;
        std::function<void()> shown;
    };
    void postAnswered(const DesktopNotification& notification, Answered answered);
    struct Waiting {
        DesktopNotification notification;
        std::function<void(const QString&)> failed;
        std::function<void()> shown;
    };
    void askCapabilities();
    void capabilitiesArrived(bool answered, bool readsMarkup);
    void send(const DesktopNotification& notification, std::function<void(const QString&)> failed,
              std::function<void()> shown);

    QString m_address;
    bool m_asking = false;
    bool m_askAgain = false;
    std::optional<bool> m_isAuthorised;
    // Unknown until the server answered; escaping is the safe guess.
    bool m_readsMarkup = true;
    QList<std::function<void(bool)>> m_answerWaiters;
    QList<Waiting> m_waiting;
    QHash<QString, uint> m_serverIds;
    // The Notify call's hints: the picture, as "image-data".
    QVariantMap m_hints;
};

} // namespace Platform::Linux
