#include "Features/AppUpdates/SystemUpdates.h"

#include <QRegularExpression>

namespace Features::AppUpdates {

namespace {

const QRegularExpression& systemUpdatesSpaces()
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return spaces;
}

} // namespace

QHash<QString, QString> SystemUpdates::parseApt(const QString& output)
{
    QHash<QString, QString> upgradable;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.trimmed().split(systemUpdatesSpaces(), Qt::SkipEmptyParts);
        if (fields.size() < 2 || !line.contains(QLatin1String("[upgradable from:")))
            continue;
        const qsizetype slash = fields.first().indexOf(QLatin1Char('/'));
        if (slash <= 0)
            continue;
        upgradable.insert(fields.first().left(slash), fields.at(1));
    }
    return upgradable;
}

QHash<QString, QString> SystemUpdates::parseFlatpak(const QString& output)
{
    QHash<QString, QString> upgradable;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString id = fields.first().trimmed();
        // An application id has at least two dots and no spaces.
        if (id.count(QLatin1Char('.')) < 2 || id.contains(QLatin1Char(' ')))
            continue;
        upgradable.insert(id, fields.value(1).trimmed());
    }
    return upgradable;
}

QHash<QString, QString> SystemUpdates::parseSnap(const QString& output)
{
    QHash<QString, QString> upgradable;
    bool headingSeen = false;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(systemUpdatesSpaces(), Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        if (!headingSeen) {
            headingSeen = fields.first() == QLatin1String("Name") && fields.at(1) == QLatin1String("Version");
            continue;
        }
        upgradable.insert(fields.first(), fields.at(1));
    }
    return upgradable;
}

} // namespace Features::AppUpdates
