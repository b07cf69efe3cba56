#include "Features/SettingsTransfer/UI/GeneralPane.h"
#include "Features/SettingsTransfer/UI/SettingsTransferSection.h"

#include "Features/LaunchAtLogin/LaunchAtLogin.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Settings/SettingsDocument.h"
#include "Shell/Updates/SelfUpdater.h"
#include "Support/FakeFilePicker.h"
#include "Support/GuiThreadWatchdog.h"
#include "Support/ShownPicture.h"
#include "Support/UnwrittenFifo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

using Features::SettingsTransfer::GeneralPane;
using Features::SettingsTransfer::SettingsArchive;
using Features::SettingsTransfer::SettingsTransferSection;

namespace {

struct TransferWorld {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults defaults;
    FakeFilePicker picker;
    int relaunches = 0;

    SettingsTransferSection* section(QWidget* parent = nullptr)
    {
        return new SettingsTransferSection({.defaults = defaults,
                                            .directory = folder.path(),
                                            .filePicker = picker,
                                            .relaunch = [this] { ++relaunches; },
                                            .now = [] { return QDateTime(QDate(2025, 3, 9), QTime(14, 5, 9)); }},
                                           parent);
    }
};

QPushButton* alertButton(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* candidate : box.buttons())
        if (candidate->text().remove('&') == text)
            return qobject_cast<QPushButton*>(candidate);
    return nullptr;
}

} // namespace

TEST(SettingsTransferSection, ExportsWithTheTickedListsOwnerOnly)
{
    TransferWorld world;
    QFile snippets(world.folder.filePath("snippets.json"));
    ASSERT_TRUE(snippets.open(QIODevice::WriteOnly));
    snippets.write("[]");
    snippets.close();
    world.defaults.setObject("clipboard.maxEntries", 5);
    std::unique_ptr<SettingsTransferSection> section(world.section());
    for (QCheckBox* include : section->findChildren<QCheckBox*>())
        include->setChecked(false);
    EXPECT_TRUE(section->parts().isEmpty());

    section->exportSettings(); // cancelled
    EXPECT_EQ(section->message(), QString());
    EXPECT_EQ(world.picker.asked.value(0).proposedName, "Tessary Settings 2025-03-09.tessarysettings");
    const QString path = world.folder.filePath("out.tessarysettings");
    world.picker.answer = {path};
    section->exportSettings();
    EXPECT_EQ(section->message(), "Exported to out.tessarysettings.");
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0077, 0);
    QFile exported(path);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const auto contents = SettingsArchive::read(exported.readAll());
    ASSERT_TRUE(contents.ok());
    EXPECT_EQ(contents->settings.size(), 1);
    EXPECT_TRUE(contents->files.isEmpty());

    world.picker.answer = {world.folder.filePath("missing/out.tessarysettings")};
    section->exportSettings();
    EXPECT_TRUE(section->message().startsWith("The settings could not be exported: "));
}

TEST(SettingsTransferSection, ImportAsksToReopenAndCancellingKeepsOnlyTheBackup)
{
    TransferWorld world;
    std::unique_ptr<SettingsTransferSection> section(world.section());
    const QString chosen = world.folder.filePath("chosen.plist");
    QFile notOurs(chosen);
    ASSERT_TRUE(notOurs.open(QIODevice::WriteOnly));
    notOurs.write(*Platform::SettingsDocument::xml({{"format", "other"}}));
    notOurs.close();
    world.picker.answer = {chosen};
    section->importSettings();
    EXPECT_EQ(section->message(), "That file is not a Tessary settings export.");
    EXPECT_FALSE(QDir(world.folder.filePath("Settings Backups")).exists());

    // Read as it is picked, on the GUI thread: a FIFO is not waited on.
    const UnwrittenFifo fifo(world.folder.filePath("held.tessarysettings"));
    ASSERT_TRUE(fifo.isMade());
    world.picker.answer = {fifo.path()};
    const LongestEventLoopPause::Gap gap = GuiThreadWatchdog::pauseDuring([&] { section->importSettings(); });
    EXPECT_LT(gap.blockedNs() / 1'000'000, GuiThreadWatchdog::boundMs);
    EXPECT_EQ(section->message(), "The settings could not be imported: It is not a regular file.");
    world.picker.answer = {chosen};

    ASSERT_TRUE(notOurs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    notOurs.write(*Platform::SettingsDocument::xml(
        {{"format", "com.tessary.settings"}, {"version", 1}, {"settings", Platform::SettingsValue::Dictionary{{"clipboard.maxEntries", 3}}},
         {"files", Platform::SettingsValue::Dictionary{{"tunnels.json", QByteArray("[]")}}}}));
    notOurs.close();
    section->importSettings();
    QMessageBox* alert = section->confirmation();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Reopen Tessary to import these settings?");
    EXPECT_EQ(alert->informativeText(),
              "1 settings\nReplaces: Servers and tunnels\nImported tunnels and automation rules arrive switched off.\n"
              "Your current settings were saved to Before import 2025-03-09 at 14.05.09.tessarysettings first.");
    shownPicture(*alert, QSize(), "settings-import-alert.png");
    EXPECT_TRUE(QFile::exists(world.folder.filePath("pending-import.tessarysettings")));
    alertButton(*alert, "Cancel")->click();
    EXPECT_EQ(section->message(), "Not imported. The backup was kept in Settings Backups.");
    EXPECT_FALSE(QFile::exists(world.folder.filePath("pending-import.tessarysettings")));
    EXPECT_EQ(QDir(world.folder.filePath("Settings Backups")).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(world.relaunches, 0);

    section->importSettings();
    ASSERT_TRUE(section->confirmation());
    alertButton(*section->confirmation(), "Reopen and Import")->click();
    EXPECT_EQ(world.relaunches, 1);
    EXPECT_TRUE(QFile::exists(world.folder.filePath("pending-import.tessarysettings")));
}

TEST(GeneralPane, ShowsTheLoginEntryAndItsFailure)
{
    TransferWorld world;
    QFile blocker(world.folder.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    Features::LaunchAtLogin::LaunchAtLogin launchAtLogin(blocker.fileName() + "/inside", "/usr/bin/tessary");
    const Shell::SelfUpdater updater({{Shell::SelfUpdater::versionKey, "1.4"}, {Shell::SelfUpdater::buildKey, "140"}}, false);
    int reports = 0;
    GeneralPane pane({.launchAtLogin = launchAtLogin,
                      .updater = updater,
                      .openAutostartFolder = {},
                      .reportProblem = [&reports] { ++reports; },
                      .settingsFile = [&world](QWidget* parent) -> QWidget* { return world.section(parent); }});
    EXPECT_FALSE(pane.loginToggle()->isChecked());
    EXPECT_EQ(pane.loginError(), QString());
    pane.loginToggle()->setChecked(true);
    // The toggle goes back to the real entry and the failure shows.
    EXPECT_FALSE(pane.loginToggle()->isChecked());
    EXPECT_FALSE(pane.loginError().isEmpty());
    for (QPushButton* candidate : pane.findChildren<QPushButton*>())
        if (candidate->text() == "Report a Problem…")
            candidate->click();
    EXPECT_EQ(reports, 1);
    shownPicture(pane, {560, 900}, "general-pane.png");
}
