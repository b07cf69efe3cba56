#include "Platform/Desktop/GioDesktopSettings.h"

#include "Support/CompiledSchemas.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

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
