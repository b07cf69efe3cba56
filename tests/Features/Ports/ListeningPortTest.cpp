#include "Features/Ports/ListeningPort.h"
#include "Features/Ports/ServiceIdentifier.h"

#include "Platform/Network/Sockets/SocketEndpoint.h"

#include <gtest/gtest.h>

using Features::Ports::ListeningPort;
using Features::Ports::ServiceIdentifier;
using Reach = ListeningPort::Reach;

TEST(ListeningPort, ReachComesFromTheLocalAddress)
{
    const QList<std::pair<QString, std::optional<Reach>>> cases{
        {"127.0.0.1", Reach::local},         {"127.5.0.9", Reach::local},
        {"0.0.0.0", Reach::network},         {"192.168.1.5", Reach::network},
        {"::1", Reach::local},               {"::", Reach::network},
        {"::ffff:127.0.0.1", Reach::local},  {"::ffff:192.168.1.5", Reach::network},
        {"fe80::1", Reach::network},         {"::2", Reach::network},
    };
    for (const auto& [address, reach] : cases)
        EXPECT_EQ(ListeningPort::classify(Platform::SocketEndpoint::addressFrom(address)), reach) << address.toStdString();
    EXPECT_EQ(ListeningPort::classify(QByteArray(6, '\0')), std::nullopt);
    EXPECT_EQ(ListeningPort::merged(Reach::local, Reach::network), Reach::network);
    EXPECT_EQ(ListeningPort::merged(std::nullopt, Reach::local), Reach::local);
    EXPECT_EQ(ListeningPort::merged(std::nullopt, std::nullopt), std::nullopt);
}

TEST(ListeningPort, LooksLikeHttpOnWebPortsUnlessTheServiceNeverSpeaksIt)
{
    const QList<std::tuple<quint16, std::optional<QString>, bool>> cases{
        {8025, QStringLiteral("Mailpit"), true},
        {1025, QStringLiteral("Mailpit"), false},
        {5432, QStringLiteral("PostgreSQL"), false},
        {9200, QStringLiteral("Elasticsearch"), false},
        {8080, std::nullopt, true},
        {80, std::nullopt, true},
        {443, QStringLiteral("HTTPS"), true},
        {10000, std::nullopt, false},
        {2999, std::nullopt, false},
        {3000, std::nullopt, true},
        {9999, std::nullopt, true},
        {6000, QStringLiteral("redis"), true},
    };
    for (const auto& [port, service, expected] : cases) {
        ListeningPort entry{.port = port, .service = service};
        EXPECT_EQ(entry.looksLikeHTTP(), expected) << port;
    }
    EXPECT_EQ((ListeningPort{.port = 8080, .pid = 4312}.id()), QStringLiteral("8080-4312"));
}

TEST(ServiceIdentifier, PortThenCommandLineCluesInOrderThenProgramName)
{
    using Args = std::optional<QStringList>;
    struct Case {
        quint16 port;
        const char* program;
        Args arguments;
        std::optional<QString> expected;
    };
    const QList<Case> cases{
        {5432, "node", Args({"node", "server.js"}), "PostgreSQL"},
        {3000, "node", Args({"node", "/project/node_modules/.bin/next", "dev"}), "Next.js"},
        {5173, "node", Args({"node", "/p/node_modules/vitest/vitest.mjs"}), "Vitest"},
        {5173, "node", Args({"node", "/p/node_modules/.bin/vite"}), "Vite"},
        // "ng " inside "warning " comes before uvicorn's own clue.
        {8000, "python3", Args({"uvicorn", "app:main", "--log-level", "warning"}), "Angular"},
        {8000, "python3", Args({"uvicorn", "app:main"}), "Uvicorn"},
        {4200, "node", Args({"node", "/usr/bin/ng", "serve"}), "Angular"},
        {4200, "node", Args({"node", "/usr/bin/ng"}), "Angular"},
        {8000, "python3", Args({"python3", "manage.py", "runserver"}), "Django"},
        {6000, "postgres", Args({"postgres", "-D", "/data"}), "PostgreSQL"},
        {27018, "mongod", std::nullopt, "MongoDB"},
        {2375, "com.docker.backend", Args(QStringList()), "Docker"},
        {7000, "Redis-Server", std::nullopt, "Redis"},
        {7000, "?", Args({"ruby", "bin/rails", "s"}), "Rails"},
        {7000, "?", std::nullopt, std::nullopt},
        {7000, "myserver", Args({"myserver", "--port", "7000"}), std::nullopt},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ServiceIdentifier::identify(test.port, QString::fromLatin1(test.program), test.arguments),
                  test.expected)
            << test.port << " " << test.program;
}
