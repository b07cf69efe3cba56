#include "Features/NetworkInspector/Proxy/SystemProxy.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/NetworkInspector/NetworkInspectorSettings.h"
#include "Platform/Network/Fake/FakeDesktopProxy.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::NetworkInspector::NetworkInspectorSettings;
using Features::NetworkInspector::ProxyEnvironmentFile;
using Features::NetworkInspector::SystemProxy;
using ProxyKind = Platform::DesktopProxy::Kind;
using ApplyOutcome = SystemProxy::ApplyOutcome;

namespace {

// Notes, at each change, whether the record was already saved and flushed.
class WatchedDesktopProxy : public Platform::Fake::FakeDesktopProxy {
public:
    explicit WatchedDesktopProxy(Platform::Fake::FakeUserDefaults& store) : m_store(store) {}
    bool point(const QString& server, quint16 port) override
    {
        savedFirst = m_store.data(NetworkInspectorSettings::savedSystemProxy.key).has_value()
                     && m_store.flushCount() > 0;
        return FakeDesktopProxy::point(server, port);
    }
    bool savedFirst = false;

private:
    Platform::Fake::FakeUserDefaults& m_store;
};

class SystemProxyTest : public ::testing::Test {
public:
    SystemProxyTest() { desktop.settings = {{true, "proxy.lan", 3128, false}, {}, QStringLiteral("manual")}; }

    QTemporaryDir runtime;
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules{store};
    WatchedDesktopProxy desktop{store};
    ProxyEnvironmentFile environment{runtime.path()};
    SystemProxy proxy{[this]() -> Platform::DesktopProxy& { return desktop; }, rules, environment};
};

} // namespace

TEST_F(SystemProxyTest, SavesAndFlushesTheSettingsBeforePointingAndPutsBackThoseFromBeforeTheFirstApply)
{
    const Platform::DesktopProxy::Reading before = desktop.settings;
    EXPECT_EQ(proxy.apply(8888, "GNOME"), ApplyOutcome{});
    EXPECT_TRUE(desktop.savedFirst);
    EXPECT_TRUE(proxy.hasUnrestoredChange());
    EXPECT_EQ(proxy.apply(9999, "GNOME"), ApplyOutcome{}) << "a second apply keeps the first record";
    EXPECT_EQ(proxy.saved()->webServer, "proxy.lan");

    QFile file(environment.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("export https_proxy=http://127.0.0.1:9999\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("export NO_PROXY=localhost,127.0.0.1,::1\n"));

    EXPECT_TRUE(proxy.restore());
    EXPECT_EQ(desktop.settings, before);
    EXPECT_FALSE(proxy.hasUnrestoredChange());
    EXPECT_FALSE(QFile::exists(environment.path()));
    EXPECT_FALSE(proxy.restore()) << "nothing left to put back";
}

TEST_F(SystemProxyTest, RefusesWithoutChangingAnything)
{
    const struct {
        const char* name;
        std::function<void(SystemProxyTest&)> arrange;
        QString sentence;
        bool recordAfter;
    } cases[] = {
        {"another service's record",
         [](SystemProxyTest& test) {
             test.rules.write(NetworkInspectorSettings::savedSystemProxy,
                              std::optional(Core::SavedSystemProxy{"KDE", false, "", 0, false, "", 0, {}}));
         },
         "Tessary still has KDE pointed at itself. Put that back first, then this one.", true},
        {"a secure proxy with a password",
         [](SystemProxyTest& test) { test.desktop.settings.secure = {true, "proxy.lan", 3129, true}; },
         "This network's proxy uses a password, which Tessary cannot put back exactly. Point the proxy at Tessary in "
         "the desktop's settings instead.",
         false},
        {"unreadable settings", [](SystemProxyTest& test) { test.desktop.readable = false; },
         "Tessary could not read this desktop's proxy settings, so it changed nothing.", false},
    };
    for (const auto& tried : cases) {
        store.removeObject(NetworkInspectorSettings::savedSystemProxy.key);
        desktop.readable = true;
        desktop.settings.secure = {};
        desktop.changes.clear();
        tried.arrange(*this);
        EXPECT_EQ(proxy.apply(8888, "GNOME"), (ApplyOutcome{ApplyOutcome::Kind::refused, tried.sentence})) << tried.name;
        EXPECT_FALSE(desktop.changes.contains("point 127.0.0.1:8888")) << tried.name;
        EXPECT_EQ(proxy.hasUnrestoredChange(), tried.recordAfter) << tried.name;
        EXPECT_FALSE(QFile::exists(environment.path())) << tried.name;
    }
}

TEST_F(SystemProxyTest, AFailedChangeKeepsTheRecordForTheNextTry)
{
    desktop.refusing = true;
    EXPECT_EQ(proxy.apply(8888, "GNOME").kind, ApplyOutcome::Kind::failed);
    EXPECT_TRUE(proxy.hasUnrestoredChange());
    EXPECT_FALSE(proxy.restore());
    EXPECT_TRUE(desktop.changes.contains("put"));
    EXPECT_TRUE(proxy.hasUnrestoredChange());
    desktop.refusing = false;
    EXPECT_TRUE(proxy.restore());
    EXPECT_EQ(desktop.settings.web, (ProxyKind{true, "proxy.lan", 3128, false}));
}

TEST_F(SystemProxyTest, ReadsWhereTheWebProxyPoints)
{
    using Pointing = SystemProxy::Pointing;
    const struct {
        ProxyKind web;
        ProxyKind secure;
        Pointing pointing;
        std::optional<bool> pointsHere;
    } cases[] = {
        {{true, "127.0.0.1", 8888, false}, {}, {Pointing::Kind::here, {}}, true},
        {{false, "127.0.0.1", 8888, false}, {}, {Pointing::Kind::configuredButOff, {}}, true},
        {{true, "proxy.lan", 3128, false}, {}, {Pointing::Kind::elsewhere, "proxy.lan:3128"}, false},
        {{false, "proxy.lan", 3128, false}, {false, "127.0.0.1", 8888, false}, {}, true},
        {{true, "127.0.0.1", 9999, false}, {}, {Pointing::Kind::elsewhere, "127.0.0.1:9999"}, false},
    };
    for (const auto& tried : cases) {
        desktop.settings = {tried.web, tried.secure, {}};
        EXPECT_EQ(proxy.pointing(8888, QStringLiteral("GNOME")), tried.pointing) << tried.web.server.toStdString();
        EXPECT_EQ(proxy.pointsHere(8888, QStringLiteral("GNOME")), tried.pointsHere) << tried.web.server.toStdString();
    }
    EXPECT_EQ(proxy.pointing(8888, std::nullopt), Pointing{});
    EXPECT_EQ(proxy.pointsHere(8888, QStringLiteral("KDE")), std::nullopt) << "another desktop's settings";
    desktop.readable = false;
    EXPECT_EQ(proxy.pointsHere(8888, QStringLiteral("GNOME")), std::nullopt);
}

TEST_F(SystemProxyTest, TheLaunchAfterAnUncleanExitRestoresForgetsOrWaits)
{
    using Repair = SystemProxy::Repair;
    EXPECT_EQ(proxy.repairAfterUncleanExit(8888), Repair::nothingSaved);

    ASSERT_EQ(proxy.apply(8888, "GNOME").kind, ApplyOutcome::Kind::applied);
    desktop.readable = false;
    EXPECT_EQ(proxy.repairAfterUncleanExit(8888), Repair::unreadable);
    EXPECT_TRUE(proxy.hasUnrestoredChange());

    desktop.readable = true;
    EXPECT_EQ(proxy.repairAfterUncleanExit(8888), Repair::restored);
    EXPECT_EQ(desktop.settings.web, (ProxyKind{true, "proxy.lan", 3128, false}));
    EXPECT_FALSE(proxy.hasUnrestoredChange());

    ASSERT_EQ(proxy.apply(8888, "GNOME").kind, ApplyOutcome::Kind::applied);
    desktop.settings.web = desktop.settings.secure = {true, "other.lan", 8080, false};
    desktop.changes.clear();
    EXPECT_EQ(proxy.repairAfterUncleanExit(8888), Repair::changedByHand);
    EXPECT_FALSE(desktop.changes.contains("put"));
    EXPECT_EQ(desktop.settings.web.server, "other.lan");
    EXPECT_FALSE(proxy.hasUnrestoredChange());
    EXPECT_FALSE(QFile::exists(environment.path()));
}
