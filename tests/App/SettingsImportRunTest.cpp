#include "Features/SettingsTransfer/SettingsArchive.h"
#include "Features/SettingsTransfer/SettingsImport.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Platform/Settings/SettingsDocument.h"
#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>

using Features::SettingsTransfer::SettingsArchive;
using Features::SettingsTransfer::SettingsImport;

// An import staged as the settings section does it is applied by the next
// run of the real application, before its stores start.
TEST(SettingsImportRun, TheNextRunAppliesTheStagedImport)
{
    TemporaryHome exporting;
    const QString exportingSettings = exporting.path() + "/config/Tessary/settings.plist";
    QDir().mkpath(exporting.path() + "/config/Tessary");
    QByteArray exported;
    {
        Platform::Linux::FileUserDefaults defaults(exportingSettings, std::chrono::milliseconds(0));
        defaults.setObject("clipboard.maxEntries", 77);
        QDir().mkpath(exporting.path() + "/Tessary");
        QFile tunnels(exporting.path() + "/Tessary/tunnels.json");
        ASSERT_TRUE(tunnels.open(QIODevice::WriteOnly));
        tunnels.write(R"([{"id":"6E1A2B3C-0000-4000-8000-000000000001","serverID":"6E1A2B3C-0000-4000-8000-000000000002",)"
                      R"("name":"db","kind":"local","localPort":15432,"targetHost":"localhost","remotePort":5432,)"
                      R"("startsAtLaunch":true}])");
        tunnels.close();
        exported = *SettingsArchive::make(defaults, exporting.path() + "/Tessary", {SettingsArchive::Part::servers},
                                          QDateTime::currentDateTime());
    }

    TemporaryHome importing;
    const QString settingsPath = importing.path() + "/config/Tessary/settings.plist";
    const QString support = importing.path() + "/Tessary";
    QDir().mkpath(importing.path() + "/config/Tessary");
    QDir().mkpath(support);
    {
        Platform::Linux::FileUserDefaults defaults(settingsPath, std::chrono::milliseconds(0));
        defaults.setObject("clipboard.maxEntries", 5);
        defaults.setObject("welcome.completed", true);
        ASSERT_TRUE(SettingsImport(defaults, support).stage(exported, QDateTime::currentDateTime()).ok());
        defaults.flush();
    }

    RunningApplication application(importing.path());
    ASSERT_TRUE(application.waitForOutput("Imported settings: 1 settings, 1 lists", 20000)) << qPrintable(application.output());
    ASSERT_TRUE(application.waitForOutput("Launch finished", 20000)) << qPrintable(application.output());
    ASSERT_TRUE(application.quit());

    EXPECT_FALSE(QFile::exists(support + "/pending-import.tessarysettings"));
    Platform::Linux::FileUserDefaults defaults(settingsPath, std::chrono::milliseconds(0));
    EXPECT_EQ(defaults.integer("clipboard.maxEntries"), 77);
    EXPECT_TRUE(defaults.boolean("welcome.completed"));
    QFile tunnels(support + "/tunnels.json");
    ASSERT_TRUE(tunnels.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(tunnels.readAll()).array().at(0).toObject().value("startsAtLaunch"), QJsonValue(false));
}
