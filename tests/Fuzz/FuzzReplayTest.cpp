#include "Support/BuildPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <array>
#include <cstddef>
#include <cstdint>

// The entry points of fuzz/<target>/*.cpp, built with TESSARY_FUZZ_REPLAY.
int PropertyListFuzzInput(const uint8_t* data, size_t size);
int JsonRecordsFuzzInput(const uint8_t* data, size_t size);
int PayloadFuzzInput(const uint8_t* data, size_t size);
int ShortcutFuzzInput(const uint8_t* data, size_t size);
int SMCKeyDataFuzzInput(const uint8_t* data, size_t size);
int SMCKeysFuzzInput(const uint8_t* data, size_t size);
int SmartctlFuzzInput(const uint8_t* data, size_t size);
int ImageStoreFuzzInput(const uint8_t* data, size_t size);
int DeveloperToolsFuzzInput(const uint8_t* data, size_t size);
int GeneratorRequestsFuzzInput(const uint8_t* data, size_t size);
int WordNetFuzzInput(const uint8_t* data, size_t size);
int LocateOutputFuzzInput(const uint8_t* data, size_t size);
int RecentlyUsedFuzzInput(const uint8_t* data, size_t size);
int MenuKeyBindingFuzzInput(const uint8_t* data, size_t size);
int ChromiumBookmarksFuzzInput(const uint8_t* data, size_t size);
int SafariBookmarksFuzzInput(const uint8_t* data, size_t size);
int FirefoxProfilesFuzzInput(const uint8_t* data, size_t size);
int ActionHistoryFuzzInput(const uint8_t* data, size_t size);
int ActionShortcutsFuzzInput(const uint8_t* data, size_t size);
int CommandParserFuzzInput(const uint8_t* data, size_t size);
int DesktopEntryIconFuzzInput(const uint8_t* data, size_t size);
int MimeAppsListFuzzInput(const uint8_t* data, size_t size);
int ClipboardHistoryFuzzInput(const uint8_t* data, size_t size);
int LinkCleanerFuzzInput(const uint8_t* data, size_t size);
int JsonFormatterFuzzInput(const uint8_t* data, size_t size);
int ClipboardTransformsFuzzInput(const uint8_t* data, size_t size);
int StorageSnapshotsFuzzInput(const uint8_t* data, size_t size);
int DiskActivityFuzzInput(const uint8_t* data, size_t size);
int CleanupHistoryFuzzInput(const uint8_t* data, size_t size);
int MountTableFuzzInput(const uint8_t* data, size_t size);
int KernelStatisticsFuzzInput(const uint8_t* data, size_t size);
int ProcessStatFuzzInput(const uint8_t* data, size_t size);
int RouteTableFuzzInput(const uint8_t* data, size_t size);
int ResolvConfFuzzInput(const uint8_t* data, size_t size);
int WirelessSignalFuzzInput(const uint8_t* data, size_t size);
int ConnectivityTraceFuzzInput(const uint8_t* data, size_t size);
int BlockStatFuzzInput(const uint8_t* data, size_t size);
int UdevDataFuzzInput(const uint8_t* data, size_t size);
int PowerSupplyFuzzInput(const uint8_t* data, size_t size);
int PowerHistoryFuzzInput(const uint8_t* data, size_t size);
int BluetoothLevelsFuzzInput(const uint8_t* data, size_t size);
int MachineFactsFuzzInput(const uint8_t* data, size_t size);
int ProcessCgroupFuzzInput(const uint8_t* data, size_t size);
int ProcessEnvironFuzzInput(const uint8_t* data, size_t size);
int SnippetsFileFuzzInput(const uint8_t* data, size_t size);
int AlfredSnippetsFuzzInput(const uint8_t* data, size_t size);
int ScratchpadFileFuzzInput(const uint8_t* data, size_t size);

namespace {

struct FuzzTarget {
    const char* folder;
    int (*input)(const uint8_t* data, size_t size);
};

// One target per line, so that adding one never touches another.
const std::array fuzzTargets{
    FuzzTarget{"property_list", PropertyListFuzzInput},
    FuzzTarget{"json_records", JsonRecordsFuzzInput},
    FuzzTarget{"payload", PayloadFuzzInput},
    FuzzTarget{"shortcut", ShortcutFuzzInput},
    FuzzTarget{"smc_key_data", SMCKeyDataFuzzInput},
    FuzzTarget{"smc_keys", SMCKeysFuzzInput},
    FuzzTarget{"smartctl", SmartctlFuzzInput},
    FuzzTarget{"image_store", ImageStoreFuzzInput},
    FuzzTarget{"developer_tools", DeveloperToolsFuzzInput},
    FuzzTarget{"generator_requests", GeneratorRequestsFuzzInput},
    FuzzTarget{"wordnet", WordNetFuzzInput},
    FuzzTarget{"locate_output", LocateOutputFuzzInput},
    FuzzTarget{"recently_used", RecentlyUsedFuzzInput},
    FuzzTarget{"menu_key_binding", MenuKeyBindingFuzzInput},
    FuzzTarget{"chromium_bookmarks", ChromiumBookmarksFuzzInput},
    FuzzTarget{"safari_bookmarks", SafariBookmarksFuzzInput},
    FuzzTarget{"firefox_profiles", FirefoxProfilesFuzzInput},
    FuzzTarget{"action_history", ActionHistoryFuzzInput},
    FuzzTarget{"action_shortcuts", ActionShortcutsFuzzInput},
    FuzzTarget{"command_parser", CommandParserFuzzInput},
    FuzzTarget{"desktop_entry_icon", DesktopEntryIconFuzzInput},
    FuzzTarget{"clipboard_history", ClipboardHistoryFuzzInput},
    FuzzTarget{"link_cleaner", LinkCleanerFuzzInput},
    FuzzTarget{"json_formatter", JsonFormatterFuzzInput},
    FuzzTarget{"clipboard_transforms", ClipboardTransformsFuzzInput},
    FuzzTarget{"storage_snapshots", StorageSnapshotsFuzzInput},
    FuzzTarget{"disk_activity", DiskActivityFuzzInput},
    FuzzTarget{"cleanup_history", CleanupHistoryFuzzInput},
    FuzzTarget{"mount_table", MountTableFuzzInput},
    FuzzTarget{"kernel_statistics", KernelStatisticsFuzzInput},
    FuzzTarget{"process_stat", ProcessStatFuzzInput},
    FuzzTarget{"route_table", RouteTableFuzzInput},
    FuzzTarget{"resolv_conf", ResolvConfFuzzInput},
    FuzzTarget{"wireless_signal", WirelessSignalFuzzInput},
    FuzzTarget{"connectivity_trace", ConnectivityTraceFuzzInput},
    FuzzTarget{"block_stat", BlockStatFuzzInput},
    FuzzTarget{"udev_data", UdevDataFuzzInput},
    FuzzTarget{"power_supply", PowerSupplyFuzzInput},
    FuzzTarget{"power_history", PowerHistoryFuzzInput},
    FuzzTarget{"bluetooth_levels", BluetoothLevelsFuzzInput},
    FuzzTarget{"machine_facts", MachineFactsFuzzInput},
    FuzzTarget{"process_cgroup", ProcessCgroupFuzzInput},
    FuzzTarget{"process_environ", ProcessEnvironFuzzInput},
    FuzzTarget{"snippets_file", SnippetsFileFuzzInput},
    FuzzTarget{"alfred_snippets", AlfredSnippetsFuzzInput},
    FuzzTarget{"scratchpad_file", ScratchpadFileFuzzInput},
    FuzzTarget{"mime_apps_list", MimeAppsListFuzzInput},
};

class FuzzReplay : public testing::TestWithParam<FuzzTarget> {};

QStringList replayedFiles(const QString& targetFolder)
{
    QStringList files;
    for (const char* kind : {"seeds", "crashes"}) {
        QDirIterator it(targetFolder + QLatin1Char('/') + QLatin1String(kind), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QLatin1String("/.gitkeep")))
                files.append(path);
        }
    }
    files.sort();
    return files;
}

} // namespace

// Every seed and every input that once crashed a target runs through it again
// in the ordinary build, so that a fixed crash stays fixed. A crash aborts the
// program, which ctest reports with this test's name.
TEST_P(FuzzReplay, EverySeedAndCrashInputRunsThrough)
{
    const QString folder = fuzzRoot() + QLatin1Char('/') + QLatin1String(GetParam().folder);
    ASSERT_TRUE(QDir(folder).exists()) << folder.toStdString();
    const QStringList files = replayedFiles(folder);
    EXPECT_FALSE(files.isEmpty()) << "no seeds in " << folder.toStdString();
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(GetParam().input(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(fuzzTargets),
    [](const testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.folder); });

// A target folder without its entry in the table above would never be replayed.
TEST(FuzzReplayTable, NamesEveryTargetFolder)
{
    const QStringList folders = QDir(fuzzRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList listed;
    for (const FuzzTarget& target : fuzzTargets)
        listed.append(QLatin1String(target.folder));
    listed.sort();
    EXPECT_EQ(folders, listed);
}
