#include "Platform/Hardware/Processes/ProcessLaunchScope.h"

#include <QList>

#include <cctype>

namespace Platform::Linux {

namespace {

constexpr qsizetype longestUnitName = 256;

// "gnome-org.gnome.Terminal" from "app-gnome-org.gnome.Terminal-4242.scope",
// or nothing for a unit of another kind.
QString applicationPartOf(const QString& unit)
{
    if (!unit.startsWith(QLatin1String("app-")))
        return {};
    QString rest;
    if (unit.endsWith(QLatin1String(".scope"))) {
        rest = unit.mid(4, unit.size() - 4 - 6);
        const qsizetype dash = rest.lastIndexOf(u'-');
        if (dash <= 0)
            return {};
        rest.truncate(dash);
    } else if (unit.endsWith(QLatin1String(".service"))) {
        rest = unit.mid(4, unit.size() - 4 - 8);
        if (const qsizetype at = rest.indexOf(u'@'); at >= 0)
            rest.truncate(at);
    }
    return rest;
}

} // namespace

QStringList ProcessLaunchScope::desktopIds(const QByteArray& cgroupRecord)
{
    // A cgroup v2 record has one line, "0::/path"; a v1 one a line per
    // controller, any of which may carry the unit.
    for (const QByteArray& line : cgroupRecord.split('\n')) {
        const qsizetype pathStart = line.indexOf(":", line.indexOf(':') + 1);
        if (pathStart < 0)
            continue;
        const QList<QByteArray> units = line.mid(pathStart + 1).split('/');
        for (auto unit = units.crbegin(); unit != units.crend(); ++unit) {
            if (unit->size() > longestUnitName)
                continue;
            const QString application = applicationPartOf(unescaped(*unit));
            if (application.isEmpty())
                continue;
            QStringList ids;
            if (const qsizetype dash = application.indexOf(u'-'); dash > 0 && dash + 1 < application.size())
                ids.append(application.mid(dash + 1));
            ids.append(application);
            return ids;
        }
    }
    return {};
}

QString ProcessLaunchScope::unescaped(const QByteArray& unit)
{
    QByteArray plain;
    plain.reserve(unit.size());
    for (qsizetype at = 0; at < unit.size(); ++at) {
        if (unit[at] == '\\' && at + 3 < unit.size() && unit[at + 1] == 'x' && std::isxdigit(uchar(unit[at + 2]))
            && std::isxdigit(uchar(unit[at + 3]))) {
            plain.append(QByteArray::fromHex(unit.mid(at + 2, 2)));
            at += 3;
            continue;
        }
        plain.append(unit[at]);
    }
    return QString::fromUtf8(plain);
}

} // namespace Platform::Linux
