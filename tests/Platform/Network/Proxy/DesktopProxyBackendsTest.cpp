#include "Platform/Desktop/Fake/FakeDesktopSettings.h"
#include "Platform/Desktop/GioDesktopSettings.h"
#include "Platform/Network/Proxy/DesktopProxyChoice.h"
#include "Platform/Network/Proxy/GnomeDesktopProxy.h"
#include "Platform/Network/Proxy/KdeDesktopProxy.h"
#include "Platform/System/SystemCommands.h"

#include "Base/Process/Subprocess.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestCopy.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::DesktopProxy;
using Platform::Linux::GnomeDesktopProxy;
using Platform::Linux::KdeDesktopProxy;
using ProxyKind = DesktopProxy::Kind;

namespace {

// KDE's tools stood in by scripts over one file per key; every call's
// arguments are logged one per line, calls apart by a blank line. A key
// listed in "refuse" is not written.
class KdeToolFixtures {
    QTemporaryDir folder;

public:
    KdeToolFixtures()
    {
        const QByteArray log = "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> " + path("calls") + "\necho >> "
                               + path("calls") + "\n";
        tools.read = script("kreadconfig5", log + "cat " + QFile::encodeName(folder.path()) + "/\"$6\" 2>/dev/null; exit 0\n");
        tools.write = script("kwriteconfig5", log + "grep -qx \"$6\" " + path("refuse")
                                                  + " 2>/dev/null && exit 1\nprintf '%s' \"$7\" > "
                                                  + QFile::encodeName(folder.path()) + "/\"$6\"\n");
        tools.signal = script("dbus-send", log);
    }

    void set(const char* key, const QByteArray& value) { writeFile(path(key), value); }
    void refuse(const QByteArray& keys) { writeFile(path("refuse"), keys); }
    QByteArray value(const char* key) const { return fileText(path(key)); }
    QStringList calls() const { return QString::fromUtf8(fileText(path("calls"))).split(u'\n'); }

    KdeDesktopProxy::Tools tools;

private:
    QByteArray path(const char* name) const { return QFile::encodeName(folder.filePath(QString::fromLatin1(name))); }
    static void writeFile(const QByteArray& path, const QByteArray& bytes)
    {
        QFile file(QFile::decodeName(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray fileText(const QByteArray& path)
    {
        QFile file(QFile::decodeName(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString script(const char* name, const QByteArray& body)
    {
        writeFile(path(name), "#!/bin/sh\n" + body);
        QFile::setPermissions(folder.filePath(QString::fromLatin1(name)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return QString::fromLatin1(path(name));
    }
};

Platform::Fake::FakeDesktopSettings gnomeSettings(const QString& mode, const QString& httpHost, int httpPort,
                                                  const QString& httpsHost, int httpsPort, bool password = false)
{
    Platform::Fake::FakeDesktopSettings settings;
    settings.values = {{"org.gnome.system.proxy mode", mode},
                       {"org.gnome.system.proxy.http host", httpHost},
                       {"org.gnome.system.proxy.http port", httpPort},
                       {"org.gnome.system.proxy.http use-authentication", password},
                       {"org.gnome.system.proxy.https host", httpsHost},
                       {"org.gnome.system.proxy.https port", httpsPort}};
    return settings;
}

} // namespace

TEST(GnomeDesktopProxy, AKindIsOnWhenTheModeIsManualAndItsHostSet)
{
    const struct {
        const char* mode;
        DesktopProxy::Reading reading;
    } cases[] = {
        {"manual", {{true, "proxy.lan", 3128, true}, {false, "", 0, false}, "manual"}},
        {"none", {{false, "proxy.lan", 3128, true}, {false, "", 0, false}, "none"}},
        {"auto", {{false, "proxy.lan", 3128, true}, {false, "", 0, false}, "auto"}},
    };
    for (const auto& tried : cases) {
        auto settings = gnomeSettings(QString::fromLatin1(tried.mode), "proxy.lan", 3128, "", 0, true);
        EXPECT_EQ(GnomeDesktopProxy(settings).read(), tried.reading) << tried.mode;
    }
    auto partial = gnomeSettings("manual", "", 0, "", 0);
    partial.values.remove("org.gnome.system.proxy.https port");
    EXPECT_EQ(GnomeDesktopProxy(partial).read(), std::nullopt);
}

TEST(GnomeDesktopProxy, PointsBothKindsAndPutsAnAutomaticConfigurationBack)
{
    auto settings = gnomeSettings("auto", "", 0, "", 0);
    GnomeDesktopProxy proxy(settings);
    const auto before = proxy.read();
    ASSERT_TRUE(before);
    EXPECT_TRUE(proxy.point("127.0.0.1", 8888));
    EXPECT_EQ(proxy.read()->secure, (ProxyKind{true, "127.0.0.1", 8888, false}));
    EXPECT_EQ(settings.values.value("org.gnome.system.proxy mode"), "manual");
    EXPECT_TRUE(proxy.put(*before));
    EXPECT_EQ(proxy.read(), before);

    settings.writes.clear();
    settings.refusing = true;
    EXPECT_FALSE(proxy.put(*before));
    EXPECT_EQ(settings.writes.size(), 5) << "every change is tried after the first fails";
}

TEST(KdeDesktopProxy, ReadsPointsAndPutsBackThroughKdesTools)
{
    KdeToolFixtures fixtures;
    fixtures.set("ProxyType", "2");
    fixtures.set("httpProxy", "http://proxy.lan 3128");
    KdeDesktopProxy proxy(fixtures.tools);
    const auto before = proxy.read();
    ASSERT_TRUE(before);
    EXPECT_EQ(*before, (DesktopProxy::Reading{{false, "proxy.lan", 3128, false}, {}, "2"}));

    EXPECT_TRUE(proxy.point("127.0.0.1", 8888));
    EXPECT_EQ(fixtures.value("httpsProxy"), "http://127.0.0.1 8888");
    EXPECT_EQ(fixtures.value("ProxyType"), "1");
    EXPECT_TRUE(fixtures.calls().contains("org.kde.KIO.Scheduler.reparseSlaveConfiguration"));
    EXPECT_EQ(proxy.read()->web, (ProxyKind{true, "127.0.0.1", 8888, false}));

    fixtures.refuse("httpProxy\n");
    EXPECT_FALSE(proxy.put(*before));
    EXPECT_EQ(fixtures.value("ProxyType"), "2") << "the other changes ran after the first failed";
    EXPECT_EQ(fixtures.value("httpsProxy"), "");
}

TEST(KdeDesktopProxy, PutsBackTheVariableNamesOfTheEnvironmentMode)
{
    KdeToolFixtures fixtures;
    fixtures.set("ProxyType", "4");
    fixtures.set("httpProxy", "http_proxy");
    fixtures.set("httpsProxy", "https_proxy");
    KdeDesktopProxy proxy(fixtures.tools);
    const auto before = proxy.read();
    ASSERT_TRUE(before);
    ASSERT_TRUE(proxy.point("127.0.0.1", 8888));
    ASSERT_TRUE(proxy.put(*before));
    EXPECT_EQ(fixtures.value("httpProxy"), "http_proxy");
    EXPECT_EQ(fixtures.value("httpsProxy"), "https_proxy");
    EXPECT_EQ(fixtures.value("ProxyType"), "4");
}

TEST(KdeDesktopProxy, ReadsTheAddressesKdeWrites)
{
    const struct {
        const char* text;
        QString server;
        quint16 port;
    } cases[] = {{"http://proxy.lan 3128", "proxy.lan", 3128}, {"proxy.lan:8080", "proxy.lan", 8080},
                 {"http://[::1]:3128", "::1", 3128},         {"http://proxy.lan/ 3128", "proxy.lan", 3128},
                 {"", "", 0},                                {"proxy.lan port", "proxy.lan", 0}};
    for (const auto& tried : cases)
        EXPECT_EQ(KdeDesktopProxy::parseAddress(QString::fromLatin1(tried.text)), std::pair(tried.server, tried.port))
            << tried.text;
}

TEST(KdeDesktopProxy, AToolThatFailsReadsAsUnreadable)
{
    KdeToolFixtures fixtures;
    KdeDesktopProxy::Tools missing = fixtures.tools;
    missing.read = QStringLiteral("/nonexistent/kreadconfig5");
    EXPECT_EQ(KdeDesktopProxy(missing).read(), std::nullopt);
}

TEST(DesktopProxyChoice, KdeByTheDesktopsNameElseGnomeByItsSchemaElseTheEnvironment)
{
    const Platform::SystemCommands commands = Platform::SystemCommands::standard();
    EXPECT_EQ(Platform::Linux::DesktopProxyChoice::make("ubuntu:KDE", commands, nullptr)->service(), "KDE");
    auto gnome = std::make_unique<Platform::Fake::FakeDesktopSettings>(gnomeSettings("none", "", 0, "", 0));
    EXPECT_EQ(Platform::Linux::DesktopProxyChoice::make("XFCE", commands, std::move(gnome))->service(), "GNOME");
    EXPECT_EQ(Platform::Linux::DesktopProxyChoice::make(
                  "XFCE", commands, std::make_unique<Platform::Fake::FakeDesktopSettings>())
                  ->service(),
              "environment");
}

// The real tools on scratch folders: GSettings' keyfile store read back by
// gsettings, and kwriteconfig5 in a scratch XDG_CONFIG_HOME.
// GLib settles its settings backend and configuration folder once per process.
TEST(DesktopProxyOnRealTools, GnomeThroughGioIsWhatGsettingsReads)
{
    if (!TestCopy::runsAloneHere())
        return;
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty() || !QFile::exists("/usr/share/glib-2.0/schemas/org.gnome.system.proxy.gschema.xml"))
        GTEST_SKIP() << "gsettings or gsettings-desktop-schemas is not installed";
    QTemporaryDir config;
    ScopedEnvironment environment;
    environment.set("GSETTINGS_BACKEND", "keyfile");
    environment.set("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const auto run = [&](const QStringList& arguments) {
        return Base::Subprocess::run(gsettings, arguments, 10).value_or(Base::Subprocess::Output{}).standardOut.trimmed();
    };
    run({"set", "org.gnome.system.proxy", "mode", "auto"});
    Platform::Linux::GioDesktopSettings settings;
    GnomeDesktopProxy proxy(settings);
    const auto before = proxy.read();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->desktop, "auto");
    ASSERT_TRUE(proxy.point("127.0.0.1", 8899));
    EXPECT_EQ(run({"get", "org.gnome.system.proxy.https", "port"}), "8899");
    EXPECT_EQ(run({"get", "org.gnome.system.proxy", "mode"}), "'manual'");
    ASSERT_TRUE(proxy.put(*before));
    EXPECT_EQ(run({"get", "org.gnome.system.proxy", "mode"}), "'auto'");
    EXPECT_EQ(run({"get", "org.gnome.system.proxy.http", "host"}), "''");
}

TEST(DesktopProxyOnRealTools, KdeThroughKwriteconfig)
{
    const QString write = QStandardPaths::findExecutable(QStringLiteral("kwriteconfig5"));
    const QString read = QStandardPaths::findExecutable(QStringLiteral("kreadconfig5"));
    if (write.isEmpty() || read.isEmpty())
        GTEST_SKIP() << "kwriteconfig5 (libkf5config-bin) is not installed";
    QTemporaryDir config;
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    KdeDesktopProxy proxy({read, write, QStringLiteral("/bin/true")});
    const auto before = proxy.read();
    ASSERT_TRUE(before);
    EXPECT_EQ(*before, (DesktopProxy::Reading{{}, {}, "0"}));
    ASSERT_TRUE(proxy.point("127.0.0.1", 8899));
    QFile file(config.filePath("kioslaverc"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Proxy Settings]")) << text.toStdString();
    EXPECT_TRUE(text.contains("httpsProxy=http://127.0.0.1 8899")) << text.toStdString();
    EXPECT_EQ(proxy.read()->web, (ProxyKind{true, "127.0.0.1", 8899, false}));
    ASSERT_TRUE(proxy.put(*before));
    EXPECT_EQ(*proxy.read(), *before);
}
