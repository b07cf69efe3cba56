#include "Support/StandInPeer.h"

#include <QDBusConnection>
#include <QMutexLocker>

void StandInPeer::answer(const QString& member, const QVariantList& arguments)
{
    const QMutexLocker locked(&m_mutex);
    m_answers.insert(member, arguments);
}

bool StandInPeer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    ++m_calls;
    if (m_stalled)
        return true;
    QVariantList arguments;
    {
        const QMutexLocker locked(&m_mutex);
        arguments = m_answers.value(message.member());
    }
    QDBusMessage reply = message.createReply();
    reply.setArguments(arguments);
    connection.send(reply);
    return true;
}
