#include "Shell/Updates/SelfUpdater.h"

#include "Base/Log/Log.h"
#include "Base/Text/SpacesAndTabs.h"

#include <QByteArray>

namespace Shell {

namespace {

constexpr qsizetype signingKeyBytes = 32;

QString stringEntry(const QVariantMap& info, const QString& key)
{
    const QVariant value = info.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool isSigningKey(const QString& text)
{
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == signingKeyBytes;
}

} // namespace

const QString SelfUpdater::feedKey = QStringLiteral("TessaryUpdateFeed");
const QString SelfUpdater::signingKeyKey = QStringLiteral("TessaryUpdateSigningKey");
const QString SelfUpdater::versionKey = QStringLiteral("TessaryVersion");
const QString SelfUpdater::buildKey = QStringLiteral("TessaryBuild");

SelfUpdater::Availability SelfUpdater::availability(const QVariantMap& info, bool isBundle)
{
    if (!isBundle)
        return Availability::notBundled;
    const QString key = Base::trimmedOfSpacesAndTabs(stringEntry(info, signingKeyKey));
    if (!stringEntry(info, feedKey).startsWith(QLatin1String("https://")))
        return Availability::unsignedBuild;
    return isSigningKey(key) ? Availability::ready : Availability::unsignedBuild;
}

QString SelfUpdater::rawValue(Availability availability)
{
    switch (availability) {
    case Availability::ready: return QStringLiteral("ready");
    case Availability::unsignedBuild: return QStringLiteral("unsigned");
    case Availability::notBundled: break;
    }
    return QStringLiteral("notBundled");
}

QString SelfUpdater::version(const QVariantMap& info)
{
    const QString shortVersion = stringEntry(info, versionKey);
    const QString build = stringEntry(info, buildKey);
    return (shortVersion.isEmpty() ? QStringLiteral("dev") : shortVersion) + QStringLiteral(" (")
         + (build.isEmpty() ? QStringLiteral("?") : build) + QStringLiteral(")");
}

QString SelfUpdater::notice()
{
    return QStringLiteral("Tessary is updated by your package manager, together with the rest of the system.");
}

SelfUpdater::SelfUpdater(QVariantMap info, bool isBundle)
    : m_info(std::move(info))
    , m_availability(availability(m_info, isBundle))
{
}

void SelfUpdater::start()
{
    if (m_started)
        return;
    m_started = true;
    if (m_availability != Availability::ready) {
        Base::Log::updates().notice("Updater not started: {}", Base::pub(rawValue(m_availability)));
        return;
    }
    // Even a signed build installs nothing by itself here.
    Base::Log::updates().notice("Updater not started: updates come from the package manager");
}

void SelfUpdater::checkForUpdates()
{
}

} // namespace Shell
