#include "Core/Readings/Machine/MachineFactsParser.h"

#include <QRegularExpression>
#include <QStringList>

namespace Core {

namespace {

bool isReleaseKey(const QString& key)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(key).hasMatch();
}

// A value as the shell would read it: one double- or single-quoted string,
// or bare text; nothing when a quote is left open.
std::optional<QString> releaseValue(const QString& raw)
{
    if (raw.isEmpty())
        return QString();
    const QChar quote = raw.front();
    if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
        return raw;
    QString value;
    for (qsizetype index = 1; index < raw.size(); ++index) {
        const QChar character = raw.at(index);
        if (character == quote)
            return index == raw.size() - 1 ? std::optional<QString>(value) : std::nullopt;
        if (quote == QLatin1Char('"') && character == QLatin1Char('\\') && index + 1 < raw.size()) {
            value.append(raw.at(++index));
            continue;
        }
        value.append(character);
    }
    return std::nullopt;
}

std::optional<QString> cpuinfoValue(const QByteArray& cpuinfo, const QString& wanted)
{
    for (const QByteArray& line : cpuinfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        if (QString::fromUtf8(line.left(colon)).trimmed() != wanted)
            continue;
        const QString value = QString::fromUtf8(line.mid(colon + 1)).simplified();
        if (!value.isEmpty())
            return value;
    }
    return std::nullopt;
}

} // namespace

QHash<QString, QString> MachineFactsParser::osReleaseFields(const QByteArray& text)
{
    QHash<QString, QString> fields;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals);
        if (!isReleaseKey(key))
            continue;
        if (const auto value = releaseValue(line.mid(equals + 1)))
            fields.insert(key, *value);
    }
    return fields;
}

QString MachineFactsParser::operatingSystem(const std::optional<QByteArray>& osRelease)
{
    const QHash<QString, QString> fields = osRelease ? osReleaseFields(*osRelease) : QHash<QString, QString>();
    const QString name = fields.value(QStringLiteral("NAME")).simplified();
    const QString version = fields.value(QStringLiteral("VERSION_ID")).simplified();
    const QString pretty = fields.value(QStringLiteral("PRETTY_NAME")).simplified();
    if (!name.isEmpty() && !version.isEmpty())
        return name + QLatin1Char(' ') + version;
    if (!pretty.isEmpty())
        return pretty;
    if (!name.isEmpty())
        return name;
    return QStringLiteral("Linux");
}

std::optional<QString> MachineFactsParser::processorModel(const QByteArray& cpuinfo)
{
    if (auto model = cpuinfoValue(cpuinfo, QStringLiteral("model name")))
        return model;
    return cpuinfoValue(cpuinfo, QStringLiteral("Model"));
}

std::optional<QDateTime> MachineFactsParser::bootTime(const QByteArray& procStat)
{
    for (const QByteArray& line : procStat.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() != 2 || words.first() != "btime")
            continue;
        bool ok = false;
        const qint64 seconds = words.last().toLongLong(&ok);
        // Past 9999 the date cannot be shown; such a value is not a boot time.
        constexpr qint64 latestPlausible = 253402300799;
        if (!ok || seconds <= 0 || seconds > latestPlausible)
            return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(seconds);
    }
    return std::nullopt;
}

std::optional<QString> MachineFactsParser::modelName(const std::optional<QString>& vendor,
                                                     const std::optional<QString>& product)
{
    if (!product || product->simplified().isEmpty())
        return std::nullopt;
    const QString model = product->simplified();
    if (!vendor || vendor->simplified().isEmpty() || model.startsWith(vendor->simplified(), Qt::CaseInsensitive))
        return model;
    return vendor->simplified() + QLatin1Char(' ') + model;
}

} // namespace Core
