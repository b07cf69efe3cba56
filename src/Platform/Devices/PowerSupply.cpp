#include "Platform/Devices/PowerSupply.h"

#include <QList>

namespace Platform {

PowerSupply PowerSupply::fromUevent(const QString& name, const QByteArray& uevent)
{
    static const QByteArray prefix = QByteArrayLiteral("POWER_SUPPLY_");
    PowerSupply supply{name, {}};
    for (const QByteArray& line : uevent.split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals <= prefix.size())
            continue;
        const QString key = QString::fromUtf8(line.mid(prefix.size(), equals - prefix.size())).toLower();
        supply.attributes.insert(key, QString::fromUtf8(line.mid(equals + 1)).trimmed());
    }
    return supply;
}

std::optional<QString> PowerSupply::text(const QString& attribute) const
{
    const auto found = attributes.constFind(attribute);
    if (found == attributes.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<qint64> PowerSupply::integer(const QString& attribute) const
{
    const auto value = text(attribute);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const qint64 number = value->toLongLong(&ok, 10);
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace Platform
