#pragma once

#include <QDBusVirtualObject>
#include <QMutex>
#include <QStringList>

// A media player at /org/mpris/MediaPlayer2: it answers the Player methods
// and GetAll (playing "Song" by "A", every control allowed; for its own
// interface the Identity and DesktopEntry the test gives), refuses the
// method the test names, or says nothing at all; it can tell of a new
// PlaybackStatus as players do. It may live on a thread of
// its own, so a program the test waits for can reach it.
class StandInMprisPlayer : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    QStringList calls() const;
    void refuse(const QString& method);
    void setSilent(bool silent);
    void setIdentity(const QString& identity, const QString& desktopEntry);
    void setStatus(const QString& status);
    // Sets the status and sends PropertiesChanged from `connection`.
    void announceStatus(const QDBusConnection& connection, const QString& status);

private:
    mutable QMutex m_mutex;
    QStringList m_calls;
    QString m_refusing;
    bool m_silent = false;
    QString m_identity;
    QString m_desktopEntry;
    QString m_status = QStringLiteral("Playing");
};
