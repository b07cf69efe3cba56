#include "Features/Environment/LocalServiceRules.h"

#include <gtest/gtest.h>

using Features::Environment::BrewService;
using Features::Environment::LocalService;
using Features::Environment::LocalServiceRules;
using ServiceListener = LocalServiceRules::Listener;
using ManagementKind = LocalService::Management::Kind;
using ServiceStatus = LocalService::Status;

namespace {

LocalService catalogued(const QString& id)
{
    for (const LocalService& service : LocalServiceRules::catalogue()) {
        if (service.id == id)
            return service;
    }
    ADD_FAILURE() << "no service " << id.toStdString();
    return {};
}

} // namespace

TEST(LocalServiceRules, ResolvesStatusManagementAndPortFromBrewAndListeners)
{
    const QString me = QStringLiteral("ana");
    const struct {
        const char* label;
        const char* id;
        QList<BrewService> brew;
        QList<ServiceListener> listeners;
        ServiceStatus status;
        ManagementKind kind;
        QString formula;
        std::optional<quint16> port;
    } cases[] = {
        {"versioned formula started", "postgres", {{"postgresql@16", "started", "ana"}}, {{5432, "postgres"}},
         ServiceStatus::running, ManagementKind::homebrew, "postgresql@16", 5432},
        {"stopped, nothing listening", "redis", {{"redis", "stopped", std::nullopt}}, {}, ServiceStatus::stopped,
         ManagementKind::homebrew, "redis", std::nullopt},
        {"started by root", "redis", {{"redis", "started", "root"}}, {}, ServiceStatus::running, ManagementKind::homebrewAsRoot,
         "redis", std::nullopt},
        {"another postgres runs it", "postgres", {{"postgresql@15", "stopped", std::nullopt}},
         {{5432, "postgres"}}, ServiceStatus::running, ManagementKind::unknown, "", 5432},
        {"postgresql-common is not the stem", "postgres", {{"postgresql-common", "started", "ana"}}, {},
         ServiceStatus::notInstalled, ManagementKind::unknown, "", std::nullopt},
        {"postgresql@14 is", "postgres", {{"postgresql-common", "started", "ana"}, {"postgresql@14", "none", "ana"}},
         {}, ServiceStatus::stopped, ManagementKind::homebrew, "postgresql@14", std::nullopt},
        {"nginx on 8080", "nginx", {}, {{8080, "nginx"}}, ServiceStatus::running, ManagementKind::unknown, "", 8080},
        {"httpd on 80 is not nginx", "nginx", {}, {{80, "httpd"}}, ServiceStatus::notInstalled, ManagementKind::unknown, "",
         std::nullopt},
        {"httpd on 80 is Apache", "httpd", {}, {{80, "httpd"}}, ServiceStatus::running, ManagementKind::unknown, "", 80},
        {"nginx on 80 is not Apache", "httpd", {}, {{80, "nginx"}}, ServiceStatus::notInstalled, ManagementKind::unknown, "",
         std::nullopt},
        {"java on 9200", "elasticsearch", {}, {{9200, "java"}}, ServiceStatus::running, ManagementKind::unknown, "", 9200},
        {"short names match either way", "redis", {}, {{6379, "Redis-Serv"}}, ServiceStatus::running, ManagementKind::unknown, "",
         6379},
        {"empty name matches nothing", "mongodb", {}, {{27017, ""}}, ServiceStatus::notInstalled, ManagementKind::unknown, "",
         std::nullopt},
        {"right name, wrong port", "mysql", {}, {{3307, "mysqld"}}, ServiceStatus::notInstalled, ManagementKind::unknown, "",
         std::nullopt},
    };
    for (const auto& entry : cases) {
        const LocalService resolved = LocalServiceRules::resolve(catalogued(QString::fromLatin1(entry.id)), entry.brew,
                                                                 entry.listeners, me);
        EXPECT_EQ(resolved.status, entry.status) << entry.label;
        EXPECT_EQ(resolved.management, (LocalService::Management{entry.kind, entry.formula})) << entry.label;
        EXPECT_EQ(resolved.listeningPort, entry.port) << entry.label;
    }
}

TEST(LocalServiceRules, ResolveAllKeepsCatalogueOrderAndLeavesOutWhatIsNotThere)
{
    const QList<LocalService> found = LocalServiceRules::resolveAll(
        {{"rabbitmq", "stopped", std::nullopt}}, {{9200, "java"}, {5432, "postmaster"}}, QStringLiteral("ana"));
    QStringList ids;
    for (const LocalService& service : found)
        ids << service.id;
    EXPECT_EQ(ids, (QStringList{"postgres", "elasticsearch", "rabbitmq"}));
    EXPECT_EQ(found[0].name, QStringLiteral("PostgreSQL"));
    EXPECT_EQ(found[0].ports, QList<quint16>{5432});
}
