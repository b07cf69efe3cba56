#include "Features/Environment/LocalServiceRules.h"

namespace Features::Environment {

namespace {

LocalService serviceTemplate(const char* id, const char* name, QList<quint16> ports, QStringList processNames,
                             QStringList formulaStems)
{
    return {QString::fromLatin1(id), QString::fromLatin1(name), std::move(ports), std::move(processNames),
            std::move(formulaStems)};
}

// A versioned formula (postgresql@16) counts as its stem; postgresql-common does not.
bool formulaMatchesStem(const QString& formula, const QString& stem)
{
    return formula == stem || formula.startsWith(stem + u'@');
}

const BrewService* brewMatch(const LocalService& service, const QList<BrewService>& brew)
{
    for (const BrewService& listed : brew) {
        for (const QString& stem : service.formulaStems) {
            if (formulaMatchesStem(listed.name, stem))
                return &listed;
        }
    }
    return nullptr;
}

// Process names are cut short by the kernel, so either may begin with the other.
bool processNameMatches(const QString& listener, const QStringList& names)
{
    const QString lowered = listener.toLower();
    if (lowered.isEmpty())
        return false;
    for (const QString& name : names) {
        const QString known = name.toLower();
        if (lowered.startsWith(known) || known.startsWith(lowered))
            return true;
    }
    return false;
}

std::optional<quint16> listeningMatch(const LocalService& service,
                                      const QList<LocalServiceRules::Listener>& listeners)
{
    for (const auto& listener : listeners) {
        if (service.ports.contains(listener.port) && processNameMatches(listener.processName, service.processNames))
            return listener.port;
    }
    return std::nullopt;
}

} // namespace

const QList<LocalService>& LocalServiceRules::catalogue()
{
    static const QList<LocalService> services = {
        serviceTemplate("postgres", "PostgreSQL", {5432}, {"postgres", "postmaster"}, {"postgresql"}),
        serviceTemplate("mysql", "MySQL", {3306}, {"mysqld", "mariadbd"}, {"mysql", "mariadb"}),
        serviceTemplate("redis", "Redis", {6379}, {"redis-server", "valkey-server"}, {"redis", "valkey"}),
        serviceTemplate("mongodb", "MongoDB", {27017}, {"mongod"}, {"mongodb-community", "mongodb"}),
        serviceTemplate("nginx", "nginx", {80, 8080}, {"nginx"}, {"nginx"}),
        serviceTemplate("httpd", "Apache", {80}, {"httpd", "apache2"}, {"httpd"}),
        serviceTemplate("elasticsearch", "Elasticsearch", {9200}, {"java"}, {"elasticsearch"}),
        serviceTemplate("rabbitmq", "RabbitMQ", {5672}, {"beam.smp", "beam"}, {"rabbitmq"}),
    };
    return services;
}

LocalService LocalServiceRules::resolve(const LocalService& service, const QList<BrewService>& brew,
                                        const QList<Listener>& listeners, const QString& currentUser)
{
    using Kind = LocalService::Management::Kind;
    LocalService resolved = service;
    const BrewService* listed = brewMatch(service, brew);
    resolved.listeningPort = listeningMatch(service, listeners);
    const bool listening = resolved.listeningPort.has_value();
    const bool started = listed && listed->status == QLatin1String("started");
    if (!listed) {
        resolved.status = listening ? LocalService::Status::running : LocalService::Status::notInstalled;
        resolved.management = {};
    } else if (!started && listening) {
        // Homebrew installed it, but something else runs it.
        resolved.status = LocalService::Status::running;
        resolved.management = {};
    } else {
        resolved.status = started ? LocalService::Status::running : LocalService::Status::stopped;
        const bool otherUser = listed->user && *listed->user != currentUser;
        resolved.management = {otherUser ? Kind::homebrewAsRoot : Kind::homebrew, listed->name};
    }
    return resolved;
}

QList<LocalService> LocalServiceRules::resolveAll(const QList<BrewService>& brew, const QList<Listener>& listeners,
                                                  const QString& currentUser)
{
    QList<LocalService> found;
    for (const LocalService& service : catalogue()) {
        LocalService resolved = resolve(service, brew, listeners, currentUser);
        if (resolved.status != LocalService::Status::notInstalled)
            found << resolved;
    }
    return found;
}

} // namespace Features::Environment
