#include "Features/Environment/DevServerPortLook.h"
#include "Features/Environment/LocalServiceLook.h"

#include <gtest/gtest.h>

using Features::Environment::DevServerPortLook;
using Features::Environment::LocalService;
using Features::Environment::LocalServiceLook;
using Features::Ports::ListeningPort;

namespace {

constexpr qint32 devServersOwnPid = 100;

ListeningPort listening(quint16 number, std::optional<QString> service = std::nullopt, bool mine = true,
                        qint32 pid = 200)
{
    return {.port = number, .pid = pid, .processName = QStringLiteral("node"), .service = std::move(service),
            .isOwnedByUser = mine};
}

QStringList buttonTexts(const DevServerPortLook& look)
{
    QStringList texts;
    for (const auto& button : look.buttons())
        texts.append(button.text);
    return texts;
}

QStringList menuTexts(const DevServerPortLook& look)
{
    QStringList texts;
    for (const auto& entry : look.menu())
        texts.append(entry.text + (entry.enabled ? QString() : QStringLiteral(" (off)")));
    return texts;
}

} // namespace

TEST(DevServerPortLook, WebPortsOpenTheirAddressAndOthersCopyTheirNumber)
{
    struct Case {
        quint16 port;
        std::optional<QString> service;
        bool web;
        const char* copied;
    };
    for (const Case& c : {Case{443, std::nullopt, true, "https://localhost:443"},
                          Case{6379, QStringLiteral("Redis"), false, "6379"},
                          Case{6379, std::nullopt, true, "http://localhost:6379"},
                          Case{2999, std::nullopt, false, "2999"}, Case{3000, std::nullopt, true, "http://localhost:3000"},
                          Case{9999, std::nullopt, true, "http://localhost:9999"}, Case{10000, std::nullopt, false, "10000"},
                          Case{8080, QStringLiteral("Vite"), true, "http://localhost:8080"}}) {
        const DevServerPortLook look(listening(c.port, c.service), devServersOwnPid);
        SCOPED_TRACE(c.port);
        EXPECT_EQ(look.isWebPort(), c.web);
        EXPECT_EQ(look.copyText(), QString::fromUtf8(c.copied));
        EXPECT_EQ(look.buttons().first().action,
                  c.web ? DevServerPortLook::Action::open : DevServerPortLook::Action::copy);
        EXPECT_EQ(menuTexts(look).contains(QStringLiteral("Copy URL")), c.web);
    }
    const DevServerPortLook redis(listening(6379, QStringLiteral("Redis")), devServersOwnPid);
    EXPECT_EQ(redis.title(), QStringLiteral("Redis"));
    EXPECT_EQ(redis.subtitle(), QStringLiteral("node"));
    EXPECT_EQ(redis.stopQuestion(), QStringLiteral("Stop Redis on port 6379?"));
    EXPECT_EQ(DevServerPortLook(listening(3000), devServersOwnPid).stopQuestion(), QStringLiteral("Stop node on port 3000?"));
}

TEST(DevServerPortLook, OnlyThePersonsOtherProgramsCanBeStopped)
{
    const DevServerPortLook theirs(listening(3000), devServersOwnPid);
    EXPECT_TRUE(theirs.canStop);
    EXPECT_EQ(buttonTexts(theirs), (QStringList{"Open http://localhost:3000", "Copy http://localhost:3000",
                                                "Share on a public address…", "Stop…"}));
    EXPECT_EQ(menuTexts(theirs), (QStringList{"Open in Browser", "Copy URL", "Share…", "", "Stop…"}));

    const DevServerPortLook ours(listening(3000, std::nullopt, true, devServersOwnPid), devServersOwnPid);
    EXPECT_FALSE(ours.canStop);
    EXPECT_FALSE(buttonTexts(ours).contains(QStringLiteral("Stop…")));
    EXPECT_EQ(menuTexts(ours).mid(3),
              (QStringList{"", "Stop… (off)", "Tessary will not stop itself (off)"}));

    const DevServerPortLook another(listening(5432, QStringLiteral("PostgreSQL"), false), devServersOwnPid);
    EXPECT_FALSE(another.canStop);
    EXPECT_EQ(menuTexts(another).last(), QStringLiteral("Owned by another user (off)"));
    EXPECT_EQ(menuTexts(another).at(0), QStringLiteral("Copy Port"));
    QStringList named;
    for (const auto& action : another.accessibleActions())
        named.append(action.second);
    EXPECT_EQ(named, (QStringList{"Copy", "Share"}));
}

TEST(LocalServiceLook, ControlHelpAndMenuFollowWhoRunsTheService)
{
    using Kind = LocalService::Management::Kind;
    using Control = LocalServiceLook::Control;
    const auto service = [](const char* id, Kind kind, LocalService::Status status) {
        return LocalService{.id = QString::fromUtf8(id), .name = QString::fromUtf8(id), .status = status,
                            .management = {kind, QString::fromUtf8(id)}};
    };
    const LocalService postgres = service("postgresql", Kind::homebrew, LocalService::Status::running);
    const LocalService redis = service("redis", Kind::homebrew, LocalService::Status::stopped);
    const LocalService mysql = service("mysql", Kind::homebrewAsRoot, LocalService::Status::running);
    const LocalService nginx = service("nginx", Kind::unknown, LocalService::Status::running);

    EXPECT_EQ(LocalServiceLook(postgres, std::nullopt).control(), Control::stop);
    EXPECT_EQ(LocalServiceLook(redis, std::nullopt).control(), Control::start);
    EXPECT_EQ(LocalServiceLook(mysql, std::nullopt).control(), Control::none);
    EXPECT_EQ(LocalServiceLook(nginx, std::nullopt).control(), Control::none);

    // While one command runs the busy service spins and every other is held.
    const LocalServiceLook busy(postgres, QStringLiteral("postgresql"));
    const LocalServiceLook waiting(redis, QStringLiteral("postgresql"));
    EXPECT_EQ(busy.control(), Control::spinner);
    EXPECT_EQ(waiting.control(), Control::start);
    EXPECT_TRUE(waiting.anyBusy);
    EXPECT_FALSE(waiting.busy);

    EXPECT_EQ(LocalServiceLook(postgres, std::nullopt).help(), QString());
    EXPECT_EQ(LocalServiceLook(mysql, std::nullopt).help(), QStringLiteral("Started as root, so only an administrator can change it"));
    EXPECT_EQ(LocalServiceLook(nginx, std::nullopt).menu().first().text,
              QStringLiteral("Not started by Homebrew, so Tessary will not stop it"));
    EXPECT_EQ(LocalServiceLook(postgres, std::nullopt).menu().size(), 2);
    EXPECT_EQ(LocalServiceLook(redis, std::nullopt).menu().first().text, QStringLiteral("Start"));

    LocalService listeningPostgres = postgres;
    EXPECT_EQ(LocalServiceLook(listeningPostgres, std::nullopt).detail(), QStringLiteral("Running"));
    listeningPostgres.listeningPort = 5432;
    EXPECT_EQ(LocalServiceLook(listeningPostgres, std::nullopt).detail(), QStringLiteral(":5432"));
    EXPECT_EQ(LocalServiceLook(redis, std::nullopt).detail(), QStringLiteral("Stopped"));
}

TEST(LocalServiceLook, TheCardListsInstalledServicesOrSaysWhyNone)
{
    const LocalService absent{.id = QStringLiteral("redis")};
    EXPECT_TRUE(LocalServiceLook::listed({absent}).isEmpty());
    EXPECT_EQ(LocalServiceLook::emptyText({}, true), QStringLiteral("Reading…"));
    EXPECT_EQ(LocalServiceLook::emptyText({absent}, true), QStringLiteral("No PostgreSQL, MySQL, Redis or the like found"));
    EXPECT_EQ(LocalServiceLook::emptyText({}, false), QStringLiteral("No PostgreSQL, MySQL, Redis or the like found"));
}
