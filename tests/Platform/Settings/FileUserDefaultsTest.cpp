#include "Platform/Settings/FileUserDefaults.h"
#include "Platform/Settings/SettingsFileCodec.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Platform::SettingsValue;
using Platform::Linux::FileUserDefaults;
using Platform::Linux::SettingsFileCodec;
using namespace std::chrono_literals;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

int permissionsOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class FileUserDefaultsTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // The store makes its folder when it first writes.
    const QString path = folder.path() + QStringLiteral("/config/Tessary/settings.plist");
};

const SettingsValue::Dictionary everyKind{
    {QStringLiteral("switch"), true},
    {QStringLiteral("whole"), qint64(-9223372036854775807LL - 1)},
    {QStringLiteral("large"), qint64(4294967295LL)},
    {QStringLiteral("real"), 0.1},
    {QStringLiteral("text"), QStringLiteral("Ünïcode, <&> and a\ttab")},
    {QStringLiteral("empty text"), QStringLiteral("")},
    {QStringLiteral("data"), QByteArray("\0\x01{\"json\":true}", 16)},
    {QStringLiteral("date"), QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC)},
    {QStringLiteral("early date"), QDateTime::fromMSecsSinceEpoch(-2000, Qt::UTC)},
    {QStringLiteral("array"), SettingsValue::Array{qint64(1), QStringLiteral("two"), SettingsValue::Array()}},
    {QStringLiteral("dictionary"), SettingsValue::Dictionary{{QStringLiteral("inner"), SettingsValue::Dictionary()}}},
};

} // namespace

TEST_F(FileUserDefaultsTest, EveryKindOfValueSurvivesARestartInAnOwnerOnlyFile)
{
    {
        FileUserDefaults store(path);
        for (auto entry = everyKind.cbegin(); entry != everyKind.cend(); ++entry)
            store.setObject(entry.key(), entry.value());
        store.removeObject(QStringLiteral("absent"));
    }
    EXPECT_EQ(permissionsOf(path), 0600);
    FileUserDefaults reopened(path);
    for (auto entry = everyKind.cbegin(); entry != everyKind.cend(); ++entry)
        EXPECT_EQ(reopened.object(entry.key()), entry.value()) << qPrintable(entry.key());
    EXPECT_EQ(SettingsFileCodec::decode(contentsOf(path))->size(), everyKind.size());
}

TEST_F(FileUserDefaultsTest, ChangesWaitForTheDelayOrAreWrittenAtOnceOnFlush)
{
    FileUserDefaults store(path, 150ms);
    for (int step = 0; step <= 100; ++step)
        store.setObject(QStringLiteral("mixer.headphoneGuard.level"), step / 200.0);
    EXPECT_FALSE(QFile::exists(path)); // nothing yet: the burst is still being collected
    ASSERT_TRUE(eventually([&] { return QFile::exists(path); }));
    EXPECT_EQ(SettingsFileCodec::decode(contentsOf(path))->value(QStringLiteral("mixer.headphoneGuard.level"), -1.0),
              SettingsValue(0.5));

    FileUserDefaults patient(folder.path() + QStringLiteral("/patient.plist"), 1h);
    patient.setObject(QStringLiteral("shelf.pinned"), true);
    patient.flush();
    EXPECT_EQ(FileUserDefaults(patient.path()).object(QStringLiteral("shelf.pinned")), SettingsValue(true));
}

TEST_F(FileUserDefaultsTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty)
{
    QByteArray valid;
    {
        FileUserDefaults store(path);
        store.setObject(QStringLiteral("clipboard.historyEnabled"), false);
        store.setObject(QStringLiteral("list"), QStringList{"a", "b", "c", "d", "e"});
    }
    valid = contentsOf(path);
    const QString folderPath = QFileInfo(path).absolutePath();
    static const char xmlWithNull[] =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>a\0b</string></dict></plist>";
    const QList<std::pair<const char*, QByteArray>> unreadable{
        {"truncated", valid.left(valid.size() - 12)},
        {"garbage", QByteArray("this is not a property list")},
        {"truncated XML", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><tr")},
        {"an array on top", QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>")},
        {"empty", QByteArray()},
        // libplist 2.2 aborts on a text holding U+0000 instead of refusing it.
        {"a UTF-16 text holding U+0000",
         QByteArray::fromHex("62706c6973743030d101025161610000080b0d000000000000010100000000000000030000000000000000"
                             "0000000000000010")},
        {"XML with a null byte in a text", QByteArray(xmlWithNull, sizeof xmlWithNull - 1)},
    };
    for (const auto& [name, bytes] : unreadable) {
        QDir(folderPath).removeRecursively();
        QDir().mkpath(folderPath);
        writeFile(path, bytes);
        {
            FileUserDefaults store(path);
            EXPECT_EQ(store.object(QStringLiteral("clipboard.historyEnabled")), std::nullopt) << name;
            const QStringList files = filesIn(folderPath);
            ASSERT_EQ(files.size(), 1) << name;
            EXPECT_TRUE(files.first().startsWith(QStringLiteral("settings.plist.corrupt-"))) << name;
            EXPECT_EQ(contentsOf(folderPath + u'/' + files.first()), bytes) << name;
            store.setObject(QStringLiteral("shelf.pinned"), true);
        }
        EXPECT_EQ(FileUserDefaults(path).object(QStringLiteral("shelf.pinned")), SettingsValue(true)) << name;
        EXPECT_EQ(filesIn(folderPath).size(), 2) << name;
    }
}

TEST_F(FileUserDefaultsTest, ATextOrNameHoldingANullCharacterIsRefusedNotCut)
{
    const QString kept = QStringLiteral("x");
    const QList<std::pair<QString, SettingsValue>> refused{
        {QString::fromUtf16(u"x\0y", 3), QStringLiteral("collides")},
        {QStringLiteral("text"), QString::fromUtf16(u"ab\0cd", 5)},
        {QStringLiteral("array"), SettingsValue::Array{QString::fromUtf16(u"a\0", 2)}},
        {QStringLiteral("dictionary"), SettingsValue::Dictionary{{QString::fromUtf16(u"k\0", 2), true}}},
    };
    {
        FileUserDefaults store(path);
        store.setObject(kept, QStringLiteral("kept"));
        for (const auto& [key, value] : refused) {
            store.setObject(key, value);
            EXPECT_EQ(store.object(key), std::nullopt) << qPrintable(key);
        }
    }
    const SettingsValue::Dictionary written = SettingsFileCodec::decode(contentsOf(path)).value_or(SettingsValue::Dictionary());
    EXPECT_EQ(written, (SettingsValue::Dictionary{{kept, QStringLiteral("kept")}}));
}

TEST_F(FileUserDefaultsTest, OpeningRemovesTheTemporariesOfAWriteKilledMidway)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path + QStringLiteral(".q7Xz0P"), QByteArray(4096, 'x'));
    FileUserDefaults store(path);
    EXPECT_EQ(filesIn(QFileInfo(path).absolutePath()), QStringList());
}

TEST_F(FileUserDefaultsTest, AFolderRemovedWhileRunningComesBackOwnerOnly)
{
    const QString nested = folder.path() + QStringLiteral("/config/Tessary/settings.plist");
    FileUserDefaults store(nested, 1h);
    ASSERT_TRUE(QDir(folder.path() + QStringLiteral("/config")).removeRecursively());
    store.setObject(QStringLiteral("shelf.pinned"), true);
    store.flush();
    ASSERT_TRUE(QFile::exists(nested));
    EXPECT_EQ(permissionsOf(folder.path() + QStringLiteral("/config")), 0700);
    EXPECT_EQ(permissionsOf(folder.path() + QStringLiteral("/config/Tessary")), 0700);
}
