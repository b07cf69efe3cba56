#include "Features/SettingsTransfer/SettingsArchive.h"

#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Settings/SettingsDocument.h"
#include "Support/BuildPaths.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>

using Features::SettingsTransfer::SettingsArchive;
using Platform::SettingsValue;
using Dictionary = SettingsValue::Dictionary;

namespace {

QByteArray archiveBytes(Dictionary top)
{
    return *Platform::SettingsDocument::xml(top);
}

Dictionary archiveTop(const Dictionary& settings, const Dictionary& files)
{
    return {{"format", "com.tessary.settings"}, {"version", 1}, {"settings", settings}, {"files", files}};
}

void writeArchiveFixture(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(SettingsArchive, MakesAnXmlArchiveOfTheExportableKeysAndTheChosenPartsFiles)
{
    QTemporaryDir folder;
    writeArchiveFixture(folder.filePath("snippets.json"), "[]");
    writeArchiveFixture(folder.filePath("servers.json"), "");
    writeArchiveFixture(folder.filePath("clipboard-history.json"), "[1]");
    Platform::Fake::FakeUserDefaults defaults;
    defaults.setObject("clipboard.maxEntries", 50);
    defaults.setObject("welcome.completed", true);
    const QDateTime now(QDate(2025, 3, 9), QTime(14, 5, 9), Qt::UTC);

    const QByteArray bytes = *SettingsArchive::make(defaults, folder.path(),
                                                    {SettingsArchive::Part::servers, SettingsArchive::Part::snippets}, now);
    EXPECT_TRUE(bytes.startsWith("<?xml"));
    const Dictionary top = *Platform::SettingsDocument::read(bytes);
    EXPECT_EQ(top.value("format", SettingsValue(false)), SettingsValue("com.tessary.settings"));
    EXPECT_EQ(top.value("version", SettingsValue(false)), SettingsValue(1));
    EXPECT_EQ(top.value("exported", SettingsValue(false)), SettingsValue(now));
    EXPECT_EQ(top.value("settings", SettingsValue(false)), SettingsValue(Dictionary{{"clipboard.maxEntries", 50}}));
    // A part whose files are missing is still listed; an empty file travels empty.
    EXPECT_EQ(top.value("files", SettingsValue(false)), SettingsValue(Dictionary{{"servers.json", QByteArray()}, {"snippets.json", QByteArray("[]")}}));
    EXPECT_EQ(top.value("parts", SettingsValue(false)), SettingsValue(QStringList{"servers", "snippets"}));

    const auto contents = SettingsArchive::read(bytes);
    ASSERT_TRUE(contents.ok()) << contents.error().toStdString();
    EXPECT_EQ(contents->settings, (Dictionary{{"clipboard.maxEntries", 50}}));
    EXPECT_EQ(contents->files.keys(), QStringList{"snippets.json"});
    EXPECT_EQ(contents->ignored, QStringList{"servers.json"});
    EXPECT_EQ(contents->exported, now);

    const Dictionary none = *Platform::SettingsDocument::read(*SettingsArchive::make(defaults, folder.path(), {}, now));
    EXPECT_EQ(none.value("files", SettingsValue(false)), SettingsValue(Dictionary{}));
    EXPECT_EQ(none.value("parts", SettingsValue(false)), SettingsValue(SettingsValue::Array{}));
}

TEST(SettingsArchive, RefusesWhatIsNoArchiveOfOursAndReadsOlderVersions)
{
    const QString notOurs = QStringLiteral("That file is not a Tessary settings export.");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString error; // empty: read
    };
    const Dictionary good = archiveTop({}, {});
    auto with = [&good](const QString& key, std::optional<SettingsValue> value) {
        Dictionary top = good;
        if (value)
            top.insert(key, *value);
        else
            top.remove(key);
        return archiveBytes(top);
    };
    const Case cases[] = {
        {"version 1", archiveBytes(good), {}},
        {"version 0", with("version", 0), {}},
        {"negative version", with("version", -4), {}},
        {"version 2", with("version", 2),
         QStringLiteral("That export was made by a newer Tessary (format 2). Update Tessary first.")},
        {"version as text", with("version", "1"), notOurs},
        {"no version", with("version", std::nullopt), notOurs},
        {"format in another case", with("format", "Com.tessary.settings"), notOurs},
        {"no format", with("format", std::nullopt), notOurs},
        {"not a property list", QByteArray("{\"format\":\"com.tessary.settings\"}"), notOurs},
        {"array on top", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"), notOurs},
        {"empty", QByteArray(), notOurs},
        {"16 MiB", archiveBytes(good).leftJustified(SettingsArchive::largestArchive, ' '), {}},
        {"over 16 MiB", archiveBytes(good) + QByteArray(16 * 1024 * 1024, ' '), notOurs},
    };
    for (const Case& c : cases) {
        const auto read = SettingsArchive::read(c.bytes);
        EXPECT_EQ(read.error(), c.error) << c.name;
    }
}

TEST(SettingsArchive, IgnoresAndListsWhatItDoesNotTake)
{
    const QByteArray tunnels = R"([{"id":"t1","startsAtLaunch":true},{"id":"t2"}])";
    const auto contents = SettingsArchive::read(archiveBytes(archiveTop(
        {{"welcome.completed", true},
         {"clipboard.maxEntries", 80},
         {"clipboard.pollInterval", 0.5},
         {"clipboard.historyEnabled", "yes"},      // another kind than its owner stores
         {"menuBar.modules", QStringList{"cpu"}}},
        {{"clipboard-history.json", QByteArray("[]")},
         {"snippets.json", QByteArray("[]")},
         {"servers.json", QByteArray("not json")},
         {"tunnels.json", tunnels},
         {"automation-rules.json", QByteArray(R"({"isEnabled":true})")},
         {"empty.json", QByteArray()}})));
    ASSERT_TRUE(contents.ok());
    EXPECT_EQ(contents->settings, (Dictionary{{"clipboard.maxEntries", 80},
                                              {"clipboard.pollInterval", 0.5},
                                              {"menuBar.modules", QStringList{"cpu"}}}));
    // One sorted list for keys and file names.
    EXPECT_EQ(contents->ignored,
              (QStringList{"automation-rules.json", "clipboard-history.json",
                           "clipboard.historyEnabled", "empty.json", "servers.json", "welcome.completed"}));
    EXPECT_EQ(contents->files.value("snippets.json"), QByteArray("[]"));
    const QJsonArray arrived = QJsonDocument::fromJson(contents->files.value("tunnels.json")).array();
    ASSERT_EQ(arrived.size(), 2);
    for (const QJsonValue& tunnel : arrived)
        EXPECT_EQ(tunnel.toObject().value("startsAtLaunch"), QJsonValue(false));
    EXPECT_FALSE(contents->exported);
}

TEST(SettingsArchive, OneFileValueOfAnotherKindDropsEveryFileWithoutListingThem)
{
    const auto contents = SettingsArchive::read(
        archiveBytes(archiveTop({}, {{"snippets.json", QByteArray("[]")}, {"servers.json", "[]"}})));
    ASSERT_TRUE(contents.ok());
    EXPECT_TRUE(contents->files.isEmpty());
    EXPECT_TRUE(contents->ignored.isEmpty());

    Dictionary noSettings = archiveTop({}, {});
    noSettings.insert("settings", "not a dictionary");
    const auto without = SettingsArchive::read(archiveBytes(noSettings));
    ASSERT_TRUE(without.ok());
    EXPECT_TRUE(without->settings.isEmpty());
}

TEST(SettingsArchive, SwitchesOffEveryImportedTunnelAndRule)
{
    struct Case {
        const char* file;
        QByteArray bytes;
        std::optional<QByteArray> expected;
    };
    const Case cases[] = {
        {"tunnels.json", R"([{"startsAtLaunch":true,"id":"a"},{"id":"b"}])",
         QJsonDocument::fromJson(R"([{"id":"a","startsAtLaunch":false},{"id":"b","startsAtLaunch":false}])").toJson()},
        {"automation-rules.json", R"([{"isEnabled":"yes"}])", QJsonDocument::fromJson(R"([{"isEnabled":false}])").toJson()},
        {"tunnels.json", "[]", QByteArray("[\n]\n")},
        // Not an array of objects: it could arrive switched on, so it is not taken.
        {"tunnels.json", R"({"startsAtLaunch":true})", std::nullopt},
        {"automation-rules.json", R"([{"isEnabled":true},3])", std::nullopt},
        {"tunnels.json", "not json", std::nullopt},
        // Files without a switch pass unchanged.
        {"snippets.json", R"({"x" : 1})", QByteArray(R"({"x" : 1})")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsArchive::switchedOff(c.bytes, c.file), c.expected) << c.file << " " << c.bytes.constData();
}

TEST(SettingsArchive, NamesAnExportByTheLocalDate)
{
    const QDateTime now(QDate(2025, 3, 9), QTime(12, 0));
    EXPECT_EQ(SettingsArchive::suggestedName(now), QStringLiteral("Tessary Settings 2025-03-09.tessarysettings"));
}

// Every key an archive carries is one that some part of the program reads,
// except the few whose features are not in this build yet.
TEST(SettingsArchive, EveryExportableKeyIsOneSomeFeatureReads)
{
    const QStringList notYetBuilt = {
        "menuBarSections.alwaysHidden"};
    EXPECT_EQ(SettingsArchive::exportableKeys().size(), 133);
    QString sources;
    QDirIterator files(sourceRoot() + QStringLiteral("/src"), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/Features/SettingsTransfer/")))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sources += QString::fromUtf8(file.readAll());
    }
    for (const QString& key : SettingsArchive::exportableKeys())
        EXPECT_EQ(sources.contains(QLatin1Char('"') + key + QLatin1Char('"')), !notYetBuilt.contains(key)) << key.toStdString();
}
