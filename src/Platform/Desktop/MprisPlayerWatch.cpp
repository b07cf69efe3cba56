#include "Platform/Desktop/MprisPlayerWatch.h"

#include <utility>

namespace Platform::Linux {

MprisPlayerWatch::MprisPlayerWatch(QString busName, Heard heard, QObject* parent)
    : QObject(parent), m_busName(std::move(busName)), m_heard(std::move(heard))
{
}

void MprisPlayerWatch::changed(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface == QLatin1String("org.mpris.MediaPlayer2.Player"))
        m_heard(m_busName, changed);
}

} // namespace Platform::Linux
