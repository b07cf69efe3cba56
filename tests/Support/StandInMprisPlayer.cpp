#include "Support/StandInMprisPlayer.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

QDBusArgument standInMetadata()
{
    QDBusArgument metadata;
    metadata.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
    const QVariantMap fields{{"xesam:title", "Song"}, {"xesam:artist", QStringList{"A"}}};
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        metadata.beginMapEntry();
        metadata << field.key() << QDBusVariant(field.value());
        metadata.endMapEntry();
    }
    metadata.endMap();
    return metadata;
}

} // namespace

bool StandInMprisPlayer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    QString refusing;
    QVariantMap own;
    QString status;
    {
        QMutexLocker lock(&m_mutex);
        m_calls.append(message.member());
        if (m_silent)
            return true;
        refusing = m_refusing;
        own = {{"Identity", m_identity}, {"DesktopEntry", m_desktopEntry}};
        status = m_status;
    }
    if (message.member() == refusing) {
        connection.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), QStringLiteral("not you")));
    } else if (message.member() == QStringLiteral("GetAll")
               && message.arguments().value(0).toString() == QStringLiteral("org.mpris.MediaPlayer2")) {
        connection.send(message.createReply(QVariant::fromValue(own)));
    } else if (message.member() == QStringLiteral("GetAll")) {
        QVariantMap properties{{"PlaybackStatus", status}, {"Metadata", QVariant::fromValue(standInMetadata())}};
        for (const char* control : {"CanControl", "CanPlay", "CanPause", "CanGoNext", "CanGoPrevious"})
            properties.insert(QString::fromLatin1(control), true);
        connection.send(message.createReply(QVariant::fromValue(properties)));
    } else {
        connection.send(message.createReply());
    }
    return true;
}

QStringList StandInMprisPlayer::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

void StandInMprisPlayer::refuse(const QString& method)
{
    QMutexLocker lock(&m_mutex);
    m_refusing = method;
}

void StandInMprisPlayer::setSilent(bool silent)
{
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

void StandInMprisPlayer::setIdentity(const QString& identity, const QString& desktopEntry)
{
    QMutexLocker lock(&m_mutex);
    m_identity = identity;
    m_desktopEntry = desktopEntry;
}

void StandInMprisPlayer::setStatus(const QString& status)
{
    QMutexLocker lock(&m_mutex);
    m_status = status;
}

void StandInMprisPlayer::announceStatus(const QDBusConnection& connection, const QString& status)
{
    setStatus(status);
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/mpris/MediaPlayer2"),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << QVariantMap{{"PlaybackStatus", status}}
           << QStringList{};
    connection.send(signal);
}
