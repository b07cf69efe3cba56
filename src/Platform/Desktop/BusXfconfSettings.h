#pragma once

#include "Platform/Desktop/XfconfSettings.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>

class QDBusServiceWatcher;
class QDBusMessage;

namespace Platform::Linux {

// xfconf's daemon on the session bus (org.xfce.Xfconf), asked only where
// the session is Xfce's, so that no other desktop starts it by activation.
// Every property read is asked once without waiting and kept; the daemon's
// PropertyChanged and PropertyRemoved keep it up to date, and a daemon that
// starts again has each asked afresh. One that does not answer leaves the
// property absent until it tells of a change.
class BusXfconfSettings : public XfconfSettings {
    Q_OBJECT
public:
    // The session bus, asked while $XDG_CURRENT_DESKTOP names XFCE.
    BusXfconfSettings();
    BusXfconfSettings(QDBusConnection bus, bool xfceSession);
    ~BusXfconfSettings() override;

    std::optional<QVariant> read(const QString& channel, const QString& property) override;
    Base::Result<void> write(const QString& channel, const QString& property, const QVariant& value) override;

    // A GetProperty answer as a plain value: booleans, numbers and texts
    // only; none for anything else.
    static std::optional<QVariant> valueOf(const QVariant& answer);

    // PropertyChanged's arguments (channel, property, value); none unless
    // they are two texts and a value.
    struct Change {
        QString channel;
        QString property;
        std::optional<QVariant> value;
    };
    static std::optional<Change> changeIn(const QVariantList& arguments);

private slots:
    void propertyChanged(const QDBusMessage& message);
    void propertyRemoved(const QDBusMessage& message);

private:
    struct Known {
        QString channel;
        QString property;
        std::optional<QVariant> value;
    };
    void watch();
    void ask(const QString& channel, const QString& property);
    void keep(const QString& channel, const QString& property, const std::optional<QVariant>& value);
    void askAllAgain();

    QDBusConnection m_bus;
    bool m_xfceSession;
    bool m_watching = false;
    QHash<QString, Known> m_known;
    QSet<QString> m_asking;
    QDBusServiceWatcher* m_daemon = nullptr;
};

} // namespace Platform::Linux
