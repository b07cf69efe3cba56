#include "Platform/Desktop/GioDesktopSettings.h"

#include "Support/CompiledSchemas.h"
#include "Support/DesktopPeers.h"
#include "Support/Eventually.h"
#include "Support/GuiThreadWatchdog.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestCopy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

using Platform::Linux::GioDesktopSettings;

namespace {

bool compileDesktopSchema(const QString& folder)
{
    return compileSchemas(folder, R"(<schemalist>
  <enum id="test.scheme"><value nick="default" value="0"/><value nick="prefer-dark" value="1"/></enum>
  <schema id="org.test.interface" path="/org/test/interface/">
    <key name="color-scheme" enum="test.scheme"><default>'default'</default></key>
    <key name="show-hidden" type="b"><default>false</default></key>
    <key name="picture-uri" type="s"><default>'file:///usr/share/backgrounds/a.png'</default></key>
    <key name="places" type="as"><default>['a', 'b']</default></key>
    <key name="delay" type="u"><default>300</default></key>
  </schema>
</schemalist>
)");
}

} // namespace

TEST(GioDesktopSettings, AMissingSchemaOrKeyReadsAbsentAndWritesAreCheckedAgainstTheKey)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (!compileDesktopSchema(folder.path()))
        GTEST_SKIP() << "glib-compile-schemas (libglib2.0-bin) is not installed, so no test schema can be made";
    GioDesktopSettings settings(folder.path());
    const QString schema = QStringLiteral("org.test.interface");

    EXPECT_FALSE(settings.read(QStringLiteral("org.test.absent"), QStringLiteral("color-scheme")));
    EXPECT_FALSE(settings.read(schema, QStringLiteral("absent-key")));
    EXPECT_EQ(settings.read(schema, QStringLiteral("color-scheme")), QVariant(QStringLiteral("default")));
    EXPECT_EQ(settings.read(schema, QStringLiteral("places")), QVariant(QStringList{"a", "b"}));
    EXPECT_EQ(settings.read(schema, QStringLiteral("delay")), QVariant(300u));

    const struct {
        const char* key;
        QVariant value;
        bool taken;
    } writes[] = {
        {"color-scheme", QStringLiteral("prefer-dark"), true},
        {"color-scheme", QStringLiteral("purple"), false},
        {"show-hidden", true, true},
        {"show-hidden", QStringLiteral("yes"), false},
        {"places", QStringList{"c"}, true},
        {"delay", 60, true},
        {"absent-key", true, false},
    };
    for (const auto& w : writes) {
        const QString key = QString::fromLatin1(w.key);
        const std::optional<QVariant> before = settings.read(schema, key);
        const Base::Result<void> written = settings.write(schema, key, w.value);
        EXPECT_EQ(written.ok(), w.taken) << w.key;
        if (w.taken)
            EXPECT_EQ(settings.read(schema, key)->toString(), w.value.toString()) << w.key;
        else
            EXPECT_EQ(settings.read(schema, key), before) << w.key;
    }
    EXPECT_FALSE(settings.write(QStringLiteral("org.test.absent"), QStringLiteral("x"), true).ok());
}

// The hidden-files switch writes through dconf, whose writer may not answer:
// the write is handed to it and the GUI thread goes on, reading the value
// written, rather than waiting for the writer to say it is stored. GLib
// settles its settings backend once per process.
TEST(GioDesktopSettings, AWriteDoesNotWaitForDconfsWriter)
{
    if (!TestCopy::runsAloneHere())
        return;
    DesktopPeers peers;
    REQUIRE_SERVER(peers);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (!compileDesktopSchema(folder.path()))
        GTEST_SKIP() << "glib-compile-schemas (libglib2.0-bin) is not installed, so no test schema can be made";
    peers.useInThisProcess();
    peers.stall(DesktopPeers::Peer::dconf);
    ScopedEnvironment environment;
    environment.set("GSETTINGS_BACKEND", "dconf");
    environment.set("GSETTINGS_SCHEMA_DIR", folder.path().toUtf8());
    GioDesktopSettings settings;
    const QString schema = QStringLiteral("org.test.interface");
    const QString key = QStringLiteral("show-hidden");
    ASSERT_EQ(settings.read(schema, key), QVariant(false));

    Base::Result<void> written = Base::failure(QStringLiteral("not written"));
    const LongestEventLoopPause::Gap gap =
        GuiThreadWatchdog::pauseDuring([&] { written = settings.write(schema, key, true); });
    EXPECT_TRUE(written.ok()) << written.error().toStdString();
    EXPECT_LT(gap.blockedNs() / 1'000'000, GuiThreadWatchdog::boundMs);
    EXPECT_EQ(settings.read(schema, key), QVariant(true));
    EXPECT_TRUE(eventually([&] { return peers.callsTo(DesktopPeers::Peer::dconf) > 0; }))
        << "the write never reached dconf's writer";

    // GIO ends the process when its session bus goes, as the test's does next.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        g_object_unref(bus);
    }
}
