#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/SecretFilter.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Settings/FileUserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Clipboard::ClipboardSettings;
using Platform::SettingsValue;
using Declared = ClipboardSettings::Declared;

namespace {

struct ClipboardSettingsTest : ::testing::Test {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    ClipboardSettings settings{defaults};
};

} // namespace

TEST_F(ClipboardSettingsTest, SwitchesAreOnUntilSwitchedOffAndTheRetentionOffersThreePeriods)
{
    const SettingsValue someText = QStringLiteral("text");
    for (const Core::Setting<bool>* setting : {&Declared::historyEnabled, &Declared::pasteOnSelect,
                                               &Declared::ignoreConcealed, &Declared::ignoreSecretLooking,
                                               &Declared::ignoreDuringSecureInput}) {
        SCOPED_TRACE(setting->key.toStdString());
        const struct {
            std::optional<SettingsValue> stored;
            bool reads;
        } cases[] = {{std::nullopt, true}, {false, false}, {true, true}, {someText, true}, {qint64(0), true}};
        for (const auto& c : cases) {
            if (c.stored)
                store.setObject(setting->key, *c.stored);
            else
                store.removeObject(setting->key);
            EXPECT_EQ(defaults.rules().read(*setting), c.reads);
        }
    }

    const struct {
        std::optional<SettingsValue> stored;
        int days;
    } periods[] = {{std::nullopt, 0}, {1, 1}, {7, 7}, {30, 30}, {14, 0}, {QStringLiteral("7"), 0}};
    for (const auto& c : periods) {
        if (c.stored)
            store.setObject(Declared::retentionDays.key, *c.stored);
        else
            store.removeObject(Declared::retentionDays.key);
        EXPECT_EQ(settings.retentionDays(), c.days);
    }
}

TEST_F(ClipboardSettingsTest, IgnoredAppsFallBackToTheBuiltInsOnlyWhenNothingUsableIsStored)
{
    const QString key = Declared::ignoredDesktopIDs.key;
    EXPECT_EQ(settings.ignoredDesktopIDs(), Features::Clipboard::SecretFilter::defaultIgnoredDesktopIDs());
    store.setObject(key, SettingsValue::Array{QStringLiteral("a"), qint64(1)});
    EXPECT_EQ(settings.ignoredDesktopIDs(), Features::Clipboard::SecretFilter::defaultIgnoredDesktopIDs());

    settings.setIgnoredDesktopIDs({});
    EXPECT_EQ(store.object(key), SettingsValue(SettingsValue::Array()));
    EXPECT_TRUE(settings.ignoredDesktopIDs().isEmpty());

    settings.setIgnoredDesktopIDs({QStringLiteral("org.b"), QStringLiteral("org.a"), QStringLiteral("1p")});
    EXPECT_EQ(store.object(key), SettingsValue(QStringList{"1p", "org.a", "org.b"}));
}

// Written as the application writes them, every clipboard setting reads the
// same after a restart, and differently from before it was written.
TEST(ClipboardSettingsOnFile, WhatIsWrittenReadsBackUnchangedAfterARestart)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/settings.plist");
    const auto read = [](const ClipboardSettings& s) {
        return QVariantList{s.historyEnabled(),
                            s.pasteOnSelect(),
                            s.ignoreConcealed(),
                            s.ignoreSecretLooking(),
                            s.ignoreDuringSecureInput(),
                            QVariant::fromValue(s.ignoredDesktopIDs()),
                            s.retentionDays()};
    };
    QVariantList fresh, written;
    {
        Platform::Linux::FileUserDefaults store(path);
        Core::Defaults defaults(store);
        ClipboardSettings settings(defaults);
        fresh = read(settings);
        for (const Core::Setting<bool>* setting : {&Declared::historyEnabled, &Declared::pasteOnSelect,
                                                   &Declared::ignoreConcealed, &Declared::ignoreSecretLooking,
                                                   &Declared::ignoreDuringSecureInput})
            store.setObject(setting->key, false);
        store.setObject(Declared::retentionDays.key, 7);
        settings.setIgnoredDesktopIDs({QStringLiteral("org.keepassxc.KeePassXC")});
        written = read(settings);
    }
    Platform::Linux::FileUserDefaults reopened(path);
    Core::Defaults defaults(reopened);
    EXPECT_EQ(read(ClipboardSettings(defaults)), written);
    for (qsizetype index = 0; index < written.size(); ++index)
        EXPECT_NE(written[index], fresh[index]) << "setting " << index << " was not changed";
}
