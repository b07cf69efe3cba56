#include "Features/Ports/ServiceIdentifier.h"

#include <QHash>

#include <array>
#include <utility>

namespace Features::Ports {

namespace {

const QHash<quint16, QString>& wellKnownPorts()
{
    static const QHash<quint16, QString> names{
        {80, QStringLiteral("HTTP")},         {443, QStringLiteral("HTTPS")},       {3306, QStringLiteral("MySQL")},
        {5432, QStringLiteral("PostgreSQL")}, {6379, QStringLiteral("Redis")},      {27017, QStringLiteral("MongoDB")},
        {11211, QStringLiteral("Memcached")}, {9200, QStringLiteral("Elasticsearch")},
        {5672, QStringLiteral("RabbitMQ")},   {1433, QStringLiteral("SQL Server")}, {9092, QStringLiteral("Kafka")},
        {2181, QStringLiteral("ZooKeeper")},  {8086, QStringLiteral("InfluxDB")},   {1025, QStringLiteral("Mailpit")},
        {8123, QStringLiteral("ClickHouse")}, {5433, QStringLiteral("PostgreSQL")}, {25, QStringLiteral("SMTP")},
        {22, QStringLiteral("SSH")},          {21, QStringLiteral("FTP")},          {53, QStringLiteral("DNS")},
        {8025, QStringLiteral("Mailpit")},
    };
    return names;
}

// In order: the first needle found decides, so "vitest" comes before "vite".
constexpr std::array<std::pair<const char*, const char*>, 26> commandClues{{
    {"next", "Next.js"},        {"nuxt", "Nuxt"},
    {"vitest", "Vitest"},       {"vite", "Vite"},
    {"remix", "Remix"},         {"astro", "Astro"},
    {"gatsby", "Gatsby"},       {"react-scripts", "Create React App"},
    {"ng ", "Angular"},         {"@angular", "Angular"},
    {"expo", "Expo"},           {"metro", "Metro"},
    {"nest", "NestJS"},         {"webpack", "webpack"},
    {"storybook", "Storybook"}, {"nodemon", "nodemon"},
    {"ts-node", "ts-node"},     {"manage.py", "Django"},
    {"uvicorn", "Uvicorn"},     {"gunicorn", "Gunicorn"},
    {"flask", "Flask"},         {"rails", "Rails"},
    {"puma", "Puma"},           {"spring", "Spring Boot"},
    {"gradle", "Gradle"},       {"jest", "Jest"},
}};

constexpr std::array<std::pair<const char*, const char*>, 6> programClues{{
    {"docker", "Docker"},
    {"postgres", "PostgreSQL"},
    {"redis", "Redis"},
    {"mysql", "MySQL"},
    {"mongod", "MongoDB"},
    {"nginx", "nginx"},
}};

QString lastComponent(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

std::optional<QString> ServiceIdentifier::identify(quint16 port, const QString& processName,
                                                   const std::optional<QStringList>& arguments)
{
    if (const auto known = wellKnownPorts().constFind(port); known != wellKnownPorts().cend())
        return *known;
    if (arguments && !arguments->isEmpty()) {
        QString line = QStringLiteral(" ");
        for (const QString& argument : *arguments)
            line += lastComponent(argument).toLower() + u' ';
        for (const auto& [needle, name] : commandClues) {
            if (line.contains(QLatin1String(needle)))
                return QString::fromLatin1(name);
        }
    }
    const QString program = processName.toLower();
    for (const auto& [needle, name] : programClues) {
        if (program.contains(QLatin1String(needle)))
            return QString::fromLatin1(name);
    }
    return std::nullopt;
}

} // namespace Features::Ports
