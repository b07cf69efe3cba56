#include "Features/SettingsTransfer/SettingsImport.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Settings/SettingsDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using Features::SettingsTransfer::SettingsArchive;
using Features::SettingsTransfer::SettingsImport;
using Platform::SettingsValue;
using Dictionary = SettingsValue::Dictionary;

namespace {

struct ImportFolder {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults defaults;
    SettingsImport import{defaults, folder.path()};

    QString path(const QString& name) const { return folder.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
};

QByteArray importArchive(const Dictionary& settings, const Dictionary& files)
{
    return *Platform::SettingsDocument::xml(
        {{"format", "com.tessary.settings"}, {"version", 1}, {"settings", settings}, {"files", files}});
}

const QDateTime stagedAt(QDate(2025, 3, 9), QTime(14, 5, 9));

} // namespace

TEST(SettingsImport, StagesWithABackupOfEveryPartAndAppliesAtTheNextLaunch)
{
    ImportFolder home;
    home.write("snippets.json", "[\"old\"]");
    home.write("servers.json", "[{\"host\":\"old\"}]");
    home.write("automation-rules.json", "[]");
    home.defaults.setObject("clipboard.maxEntries", 10);
    home.defaults.setObject("welcome.completed", true);
    const QByteArray chosen = importArchive({{"clipboard.maxEntries", 99}}, {{"snippets.json", QByteArray("[\"new\"]")}});

    const auto staged = home.import.stage(chosen, stagedAt);
    ASSERT_TRUE(staged.ok()) << staged.error().toStdString();
    EXPECT_EQ(QFileInfo(staged->backup).fileName(), "Before import 2025-03-09 at 14.05.09.tessarysettings");
    EXPECT_EQ(QFileInfo(home.import.backupFolder()).permissions() & 0x0077, 0);
    EXPECT_EQ(QFile(staged->backup).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // The backup covers all three parts, whatever the import holds.
    const auto backup = SettingsArchive::read(home.read("Settings Backups/" + QFileInfo(staged->backup).fileName()));
    ASSERT_TRUE(backup.ok());
    EXPECT_EQ(backup->files.keys(), (QStringList{"automation-rules.json", "servers.json", "snippets.json"}));
    EXPECT_EQ(backup->settings.value("clipboard.maxEntries", SettingsValue(false)), SettingsValue(10));
    EXPECT_EQ(home.read("pending-import.tessarysettings"), chosen);
    // Nothing changes before the next launch.
    EXPECT_EQ(home.defaults.integer("clipboard.maxEntries"), 10);

    EXPECT_TRUE(home.import.applyStagedIfAny());
    EXPECT_EQ(home.defaults.integer("clipboard.maxEntries"), 99);
    EXPECT_TRUE(home.defaults.boolean("welcome.completed"));
    // Only the carried list is replaced.
    EXPECT_EQ(home.read("snippets.json"), "[\"new\"]");
    EXPECT_EQ(home.read("servers.json"), "[{\"host\":\"old\"}]");
    EXPECT_FALSE(QFile::exists(home.import.pendingPath()));
    EXPECT_FALSE(home.import.applyStagedIfAny());
}

TEST(SettingsImport, AnArchiveWithoutSettingsReturnsEveryExportableKeyToItsDefault)
{
    ImportFolder home;
    for (const QString& key : SettingsArchive::exportableKeys())
        home.defaults.setObject(key, true);
    home.defaults.setObject("welcome.completed", true);
    home.write("pending-import.tessarysettings",
               *Platform::SettingsDocument::xml({{"format", "com.tessary.settings"}, {"version", 1}}));
    ASSERT_TRUE(home.import.applyStagedIfAny());
    for (const QString& key : SettingsArchive::exportableKeys())
        EXPECT_FALSE(home.defaults.object(key)) << key.toStdString();
    EXPECT_TRUE(home.defaults.boolean("welcome.completed"));
}

TEST(SettingsImport, AFailingListWriteLeavesEverythingAsBeforeAndKeepsTheImportAsFailed)
{
    ImportFolder home;
    home.write("snippets.json", "[1]");
    home.write("servers.json", "[2]");
    home.write("tunnels.json", "[3]");
    home.defaults.setObject("clipboard.maxEntries", 10);
    const QByteArray chosen = importArchive({{"clipboard.maxEntries", 99}},
                                      {{"automation-rules.json", QByteArray("[]")}, {"servers.json", QByteArray("[]")},
                                       {"snippets.json", QByteArray("[]")}, {"tunnels.json", QByteArray("[]")}});
    home.write("pending-import.tessarysettings", chosen);
    int writes = 0;
    const SettingsImport::FileWriter failingThird = [&writes](const QString& path, const QByteArray& bytes) -> Base::Result<void> {
        if (++writes == 3)
            return Base::failure("No space left on device");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return {};
    };

    EXPECT_FALSE(home.import.applyStagedIfAny(failingThird));
    EXPECT_EQ(home.defaults.integer("clipboard.maxEntries"), 10);
    EXPECT_EQ(home.read("snippets.json"), "[1]");
    EXPECT_EQ(home.read("servers.json"), "[2]");
    EXPECT_EQ(home.read("tunnels.json"), "[3]");
    EXPECT_FALSE(QFile::exists(home.path("automation-rules.json")));
    EXPECT_EQ(QDir(home.folder.path()).entryList({"*.importing"}), QStringList());
    EXPECT_FALSE(QFile::exists(home.import.pendingPath()));
    EXPECT_EQ(home.read("pending-import.tessarysettings.failed"), chosen);
}

TEST(SettingsImport, RefusedArchivesWriteNothingAndDecliningKeepsTheBackup)
{
    ImportFolder home;
    const auto refused = home.import.stage("not an archive", stagedAt);
    EXPECT_EQ(refused.error(), "That file is not a Tessary settings export.");
    EXPECT_FALSE(QDir(home.import.backupFolder()).exists());
    EXPECT_FALSE(QFile::exists(home.import.pendingPath()));

    const auto staged = home.import.stage(importArchive({}, {}), stagedAt);
    ASSERT_TRUE(staged.ok());
    home.import.discardStaged();
    EXPECT_FALSE(QFile::exists(home.import.pendingPath()));
    EXPECT_TRUE(QFile::exists(staged->backup));
}

TEST(SettingsImport, ImportedTunnelsAndRulesArriveSwitchedOff)
{
    ImportFolder home;
    home.write("pending-import.tessarysettings",
               importArchive({}, {{"tunnels.json", QByteArray(R"([{"id":"a","startsAtLaunch":true},{"id":"b"}])")},
                            {"automation-rules.json", QByteArray(R"([{"isEnabled":true}])")}}));
    ASSERT_TRUE(home.import.applyStagedIfAny());
    for (const QJsonValue& tunnel : QJsonDocument::fromJson(home.read("tunnels.json")).array())
        EXPECT_EQ(tunnel.toObject().value("startsAtLaunch"), QJsonValue(false));
    EXPECT_EQ(QJsonDocument::fromJson(home.read("automation-rules.json")).array().at(0).toObject().value("isEnabled"),
              QJsonValue(false));
    EXPECT_EQ(QFile(home.path("tunnels.json")).permissions() & 0x0077, 0);
}

TEST(SettingsImport, ConfirmationLinesSayWhatTheImportDoes)
{
    auto staged = [](Dictionary settings, QStringList files, QStringList ignored) {
        SettingsImport::Staged result{{}, "/home/me/Settings Backups/Before import 2025-03-09 at 14.05.09.tessarysettings"};
        result.contents.settings = std::move(settings);
        for (const QString& name : files)
            result.contents.files.insert(name, "[]");
        result.contents.ignored = std::move(ignored);
        return result;
    };
    const QString backup = "Your current settings were saved to Before import 2025-03-09 at 14.05.09.tessarysettings first.";
    const QString switchedOff = "Imported tunnels and automation rules arrive switched off.";
    struct Case {
        SettingsImport::Staged staged;
        QStringList lines;
    };
    const Case cases[] = {
        {staged({{"clipboard.maxEntries", 1}}, {}, {}), {"1 settings", backup}},
        {staged({}, {"tunnels.json"}, {}), {"0 settings", "Replaces: Servers and tunnels", switchedOff, backup}},
        {staged({}, {"automation-rules.json", "snippets.json"}, {"a.json", "welcome.completed"}),
         {"0 settings", "Replaces: Snippets, Automation rules", switchedOff, "Ignored: a.json, welcome.completed", backup}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsImport::confirmationLines(c.staged), c.lines);
}
