#include "Platform/Desktop/LinuxDoNotDisturb.h"

#include "Base/Process/Subprocess.h"
#include "Platform/Desktop/DesktopSettings.h"

#include <QList>

namespace Platform::Linux {

namespace {

const QString gnomeSchema = QStringLiteral("org.gnome.desktop.notifications");
const QString gnomeKey = QStringLiteral("show-banners");
const QStringList xfceProperty{QStringLiteral("-c"), QStringLiteral("xfce4-notifyd"), QStringLiteral("-p"),
                               QStringLiteral("/do-not-disturb")};
constexpr int xfconfSeconds = 2;

} // namespace

LinuxDoNotDisturb::LinuxDoNotDisturb(DesktopSettings& settings, const QByteArray& desktop, QString xfconfQuery)
    : m_settings(settings), m_xfconfQuery(std::move(xfconfQuery))
{
    const QList<QByteArray> names = desktop.split(':');
    if (names.contains("GNOME"))
        m_kind = Kind::gnome;
    else if (names.contains("XFCE"))
        m_kind = Kind::xfce;
}

std::optional<bool> LinuxDoNotDisturb::isOn()
{
    switch (m_kind) {
    case Kind::gnome: {
        const std::optional<QVariant> banners = m_settings.read(gnomeSchema, gnomeKey);
        return banners ? std::optional(!banners->toBool()) : std::nullopt;
    }
    case Kind::xfce: {
        const auto output = Base::Subprocess::run(m_xfconfQuery, xfceProperty, xfconfSeconds);
        if (!output)
            return std::nullopt;
        // A daemon that never stored the property has it off.
        if (output->status != 0)
            return false;
        return output->standardOut.trimmed() == QStringLiteral("true");
    }
    case Kind::none:
        return std::nullopt;
    }
    return std::nullopt;
}

bool LinuxDoNotDisturb::setOn(bool on)
{
    switch (m_kind) {
    case Kind::gnome:
        return m_settings.read(gnomeSchema, gnomeKey) && bool(m_settings.write(gnomeSchema, gnomeKey, !on));
    case Kind::xfce: {
        const QStringList value{QStringLiteral("-s"), on ? QStringLiteral("true") : QStringLiteral("false")};
        const auto changed = Base::Subprocess::run(m_xfconfQuery, xfceProperty + value, xfconfSeconds);
        if (changed && changed->status == 0)
            return true;
        // A property the daemon never stored is made, with its type.
        const QStringList made{QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("bool")};
        const auto created = Base::Subprocess::run(m_xfconfQuery, xfceProperty + made + value, xfconfSeconds);
        return created && created->status == 0;
    }
    case Kind::none:
        return false;
    }
    return false;
}

} // namespace Platform::Linux
