#include "Platform/ServiceSilence.h"

#include <QDBusError>

namespace Platform {

namespace {

const QString silenceEnding = QStringLiteral(" did not answer.");

} // namespace

QString ServiceSilence::sentence(const QString& service)
{
    return service + silenceEnding;
}

bool ServiceSilence::isSentence(const QString& text)
{
    return text.endsWith(silenceEnding) && text.size() > silenceEnding.size();
}

bool ServiceSilence::isSilence(const QDBusError& error)
{
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout;
}

} // namespace Platform
