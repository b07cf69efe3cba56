#include "Features/Uninstaller/AppFootprintMeasurer.h"
#include "Features/Uninstaller/InstalledAppReader.h"
#include "Features/Uninstaller/LeftoverScanner.h"
#include "Features/Uninstaller/UI/UninstallReviewView.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Applications/ProcAppProcesses.h"
#include "Platform/Storage/LinuxTrash.h"
#include "Features/Uninstaller/UninstallerFixtureHome.h"

#include <QCheckBox>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Features::Uninstaller;

namespace {

// The whole road from the files on disk to the Trash: the app list read by
// the real reader, items found and measured by the real measurer, moves
// into a Trash inside the fixture, and the review driven as a person would.
class UninstallEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!UninstallerFixtureHome::hasSquashfsTools())
            GTEST_SKIP() << "mksquashfs and unsquashfs are not installed";
        ASSERT_TRUE(m_fixture.isValid());
        ASSERT_TRUE(m_fixture.addAppImage(QStringLiteral("Demo.AppImage"), QStringLiteral("org.example.Demo"),
            "[Desktop Entry]\nName=Demo\nExec=demo\nStartupWMClass=DemoWin\n"));
        m_demo = m_fixture.appImageFolder() + QStringLiteral("/Demo.AppImage");
        m_demoIcon = m_fixture.path(QStringLiteral("home/.local/share/icons/demo.png"));
        m_demoEntry = m_fixture.path(QStringLiteral("home/.local/share/applications/appimage-demo.desktop"));
        ASSERT_TRUE(m_fixture.write(QStringLiteral("home/.local/share/icons/demo.png"), "png"));
        ASSERT_TRUE(m_fixture.write(QStringLiteral("home/.local/share/applications/appimage-demo.desktop"),
            "[Desktop Entry]\nName=Demo\nExec=" + m_demo.toUtf8() + "\nIcon=" + m_demoIcon.toUtf8() + "\n"));
        ASSERT_TRUE(m_fixture.write(QStringLiteral("home/.config/org.example.Demo/state"), "s"));
        ASSERT_TRUE(m_fixture.write(QStringLiteral("home/.cache/DemoWin/blob"), QByteArray(4096, 'b')));
        ASSERT_TRUE(m_fixture.write(QStringLiteral("home/.config/editor/rc"), "rc"));
        const std::pair<const char*, const char*> names[] = {
            {"home/.local/share/applications/org.example.Notes.desktop", "Notes"},
            {"usr/share/applications/editor.desktop", "Editor"},
            {"var/lib/flatpak/exports/share/applications/org.example.Flat.desktop", "Flat"},
        };
        for (const auto& [entry, name] : names)
            m_catalogue.setName(m_fixture.path(QString::fromLatin1(entry)), QString::fromLatin1(name));
        m_catalogue.setFolders(m_fixture.entryFolders());
        m_reader = std::make_unique<InstalledAppReader>(m_catalogue, m_fixture.commands(), m_fixture.appImageFolder());
        m_trash = std::make_unique<Platform::Linux::LinuxTrash>(m_fixture.path(QStringLiteral("Trash")));
        const LeftoverPlaces places = LeftoverPlaces::forHome(m_fixture.home(), {});
        m_service = std::make_unique<UninstallerService>(UninstallerService::Dependencies{
            [this, places] {
                InstalledAppReader::Reading reading = m_reader->read();
                QMutexLocker locker(&m_lock);
                m_measurer = std::make_shared<AppFootprintMeasurer>(places, LeftoverScanner::claims(reading.apps),
                    LeftoverScanner::PathRule{}, reading.facts);
                return reading.apps;
            },
            [this](const InstalledApp& app) {
                QMutexLocker locker(&m_lock);
                const auto footprint = m_measurer->measure(app);
                return footprint ? footprint->leftovers : QList<AppLeftover>{};
            },
            [this](const InstalledApp& app) {
                return m_processes.anyRuns(app.desktopID, app.owner == AppOwner::appImage ? app.path : QString());
            },
            m_running, m_quit, *m_trash});
        m_service->loadApps();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_service->apps().isEmpty(); }, 10000));
    }

    void TearDown() override
    {
        if (m_child.state() != QProcess::NotRunning) {
            m_child.kill();
            m_child.waitForFinished();
        }
    }

    InstalledApp app(const QString& id) const
    {
        for (const InstalledApp& each : m_service->apps()) {
            if (each.desktopID == id)
                return each;
        }
        ADD_FAILURE() << "not listed: " << id.toStdString();
        return {};
    }

    void review(const InstalledApp& app)
    {
        m_service->select(app, false);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_service->leftovers().isEmpty(); }, 10000));
    }

    QStringList trashedNames() const
    {
        return QDir(m_fixture.path(QStringLiteral("Trash/files"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    UninstallerFixtureHome m_fixture;
    QString m_demo;
    QString m_demoIcon;
    QString m_demoEntry;
    Platform::Fake::FakeApplicationCatalogue m_catalogue;
    Platform::Fake::FakeRunningApplications m_running;
    Platform::Fake::FakeAppQuit m_quit;
    Platform::Linux::ProcAppProcesses m_processes;
    std::unique_ptr<InstalledAppReader> m_reader;
    std::unique_ptr<Platform::Linux::LinuxTrash> m_trash;
    QMutex m_lock;
    std::shared_ptr<AppFootprintMeasurer> m_measurer;
    std::unique_ptr<UninstallerService> m_service;
    QProcess m_child;
};

} // namespace

TEST_F(UninstallEndToEnd, ReviewingAnOwnAppMovesItAndEverythingItKeepsToTheTrash)
{
    QList<AppLeftover> reported;
    UninstallReviewView view(*m_service, {[&reported](const QList<AppLeftover>& items) { reported = items; }, {},
        [](const QString&, QWidget*) { return true; }, {}});
    review(app(QStringLiteral("org.example.Notes")));
    const QList<AppLeftover> items = m_service->leftovers();
    ASSERT_EQ(view.ticks().chosen().size(), items.size()) << "nothing of Notes is a container, so all starts ticked";
    EXPECT_EQ(view.moveButton()->text(), QStringLiteral("Move All to Trash"));

    view.moveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_service->isMoving(); }, 5000));

    EXPECT_EQ(reported, items);
    EXPECT_FALSE(m_service->lastError());
    EXPECT_TRUE(m_service->leftovers().isEmpty());
    for (const AppLeftover& item : items)
        EXPECT_FALSE(QFileInfo::exists(item.path)) << item.path.toStdString();
    EXPECT_TRUE(trashedNames().contains(QStringLiteral("org.example.Notes.desktop")));
    EXPECT_TRUE(trashedNames().contains(QStringLiteral("NotesWin")));
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return !m_service->isScanning()
            && std::none_of(m_service->apps().cbegin(), m_service->apps().cend(),
                [](const InstalledApp& each) { return each.desktopID == QLatin1String("org.example.Notes"); });
    }, 10000)) << "the list follows the removal";
}

TEST_F(UninstallEndToEnd, ARunningAppImageKeepsItsBundleUntilItsProcessEnds)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("APPIMAGE"), m_demo);
    m_child.setProcessEnvironment(environment);
    m_child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(m_child.waitForStarted());

    UninstallReviewView view(*m_service, {{}, {}, [](const QString&, QWidget*) { return true; }, {}});
    EXPECT_EQ(app(QStringLiteral("org.example.Demo")).icon, m_demoIcon) << "the icon its own entry names";
    review(app(QStringLiteral("org.example.Demo")));
    EXPECT_TRUE(m_service->selectedAppIsRunning());
    view.moveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_service->isMoving(); }, 5000));
    EXPECT_EQ(m_service->lastError(), QStringLiteral("Demo is open, so it was left alone. Quit it and try again."));
    EXPECT_TRUE(QFileInfo::exists(m_demo));
    EXPECT_TRUE(QFileInfo::exists(m_demoEntry)) << "its entry goes only with it";
    EXPECT_FALSE(QFileInfo::exists(m_fixture.path(QStringLiteral("home/.cache/DemoWin/blob"))));
    EXPECT_FALSE(QFileInfo::exists(m_fixture.path(QStringLiteral("home/.config/org.example.Demo"))));

    m_child.kill();
    m_child.waitForFinished();
    m_service->refreshRunningState();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_service->selectedAppIsRunning(); }, 5000));
    m_service->moveToTrash(m_service->leftovers());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_service->isMoving(); }, 5000));
    EXPECT_FALSE(m_service->lastError());
    for (const QString& gone : {m_demo, m_demoEntry, m_demoIcon})
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
    EXPECT_TRUE(trashedNames().contains(QStringLiteral("Demo.AppImage")));
}

TEST_F(UninstallEndToEnd, APackagedAppStaysWhileItsDataGoes)
{
    UninstallReviewView view(*m_service, {{}, {}, [](const QString&, QWidget*) { return true; }, {}});
    const InstalledApp editor = app(QStringLiteral("editor"));
    EXPECT_EQ(editor.owner, AppOwner::package);
    review(editor);
    const QList<QCheckBox*> boxes = view.findChildren<QCheckBox*>();
    const auto bundleBox = std::find_if(boxes.cbegin(), boxes.cend(),
        [](const QCheckBox* box) { return box->accessibleName() == AppLeftover::label(AppLeftover::Kind::application); });
    ASSERT_NE(bundleBox, boxes.cend());
    EXPECT_FALSE((*bundleBox)->isEnabled());

    view.moveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_service->isMoving(); }, 5000));
    EXPECT_EQ(m_service->lastError(),
        QStringLiteral("Editor was installed by the package manager, so it was left alone. Remove it there."));
    EXPECT_TRUE(QFileInfo::exists(editor.path));
    EXPECT_FALSE(QFileInfo::exists(m_fixture.path(QStringLiteral("home/.config/editor"))));
}

TEST_F(UninstallEndToEnd, WhatGoesToTheTrashIsWhatTheReviewListed)
{
    // An AppImage whose menu entry names the pictures folder as its icon.
    const QString shots = m_fixture.appImageFolder() + QStringLiteral("/Shots.AppImage");
    const QString pictures = m_fixture.path(QStringLiteral("home/Pictures"));
    ASSERT_TRUE(m_fixture.addAppImage(QStringLiteral("Shots.AppImage"), QStringLiteral("org.example.Shots"), "[Desktop Entry]\nName=Shots\n"));
    ASSERT_TRUE(m_fixture.write(QStringLiteral("home/Pictures/holiday.jpg"), "jpg"));
    ASSERT_TRUE(m_fixture.write(QStringLiteral("home/.local/share/applications/appimagekit-shots.desktop"),
        "[Desktop Entry]\nName=Shots\nExec=" + shots.toUtf8() + "\nIcon=" + pictures.toUtf8() + "\n"));
    m_service->loadApps();
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return std::any_of(m_service->apps().cbegin(), m_service->apps().cend(),
            [](const InstalledApp& each) { return each.desktopID == QLatin1String("org.example.Shots"); });
    }, 10000));

    QString asked;
    UninstallReviewView view(*m_service, {{}, {}, [&asked](const QString& title, QWidget*) {
        asked = title;
        return true;
    }, {}});
    review(app(QStringLiteral("org.example.Shots")));
    QStringList listed;
    for (const AppLeftover& item : m_service->leftovers())
        listed.append(QFileInfo(item.path).fileName());
    EXPECT_EQ(listed, (QStringList{"Shots.AppImage", "appimagekit-shots.desktop"}));
    EXPECT_EQ(view.findChildren<QCheckBox*>().size(), listed.size()) << "every item listed is a row the person ticks";

    view.moveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_service->isMoving(); }, 5000));
    EXPECT_EQ(asked, QStringLiteral("Move 2 items to the Trash?"));
    listed.sort();
    EXPECT_EQ(trashedNames(), listed) << "nothing the review did not list went";
    EXPECT_TRUE(QFileInfo::exists(m_fixture.path(QStringLiteral("home/Pictures/holiday.jpg"))));
}
