#include "Features/DiskImages/DiskImageInstallModel.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

using namespace Features::DiskImages;

namespace {

// A volume holding Foo.AppImage, the person's Applications folder and a
// downloaded image file; every outside step answers as the test says.
class InstallModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir().mkpath(folder.filePath("volume")) && QDir().mkpath(folder.filePath("Applications")));
        write(folder.filePath("volume/Foo.AppImage"), "new");
        write(folder.filePath("Foo.iso"), "image");
        image.imagePath = folder.filePath("Foo.iso");
        image.mountPoints = {folder.filePath("volume")};
        image.apps = {folder.filePath("volume/Foo.AppImage")};
        infos.insert(image.apps[0], BundleInfo{"org.example.Foo", "1.3"});
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    DiskImageInstallModel::Dependencies dependencies()
    {
        return {
            [this] {
                ++listings;
                return mounted ? QList<MountedImage>{image} : QList<MountedImage>{};
            },
            [this](const QString& path) -> std::variant<MountedImage, InstallError> {
                if (!attachable)
                    return InstallError::couldNotMount();
                return MountedImage{path, {}, {path}};
            },
            [this](const MountedImage&) {
                if (ejectable)
                    mounted = false;
                return ejectable.load();
            },
            [this](const QString& path, const std::function<bool()>& stopped) {
                {
                    std::lock_guard lock(infoLock);
                    checked.append(path);
                }
                if (holdsChecks)
                    holdsChecks(path, stopped);
                return signature;
            },
            [this](const QString& path) {
                std::lock_guard lock(infoLock);
                return infos.value(path);
            },
            [this](const QString& path) -> Base::Result<void> {
                trashed.append(path);
                if (!trashable)
                    return Base::failure(QStringLiteral("No Trash here."));
                QFile::remove(path);
                return {};
            },
            [this](const QString& installed) { registered.append(installed); },
            [this](const QString& installed) { return running.contains(installed); },
            [this] { return folder.filePath("Applications"); },
            [this](const QString& path) { return path.startsWith(folder.path()); },
            [this](const InstallCandidate&, const InstallPlan& plan, const AppSignature&) {
                asked.append(plan);
                return answer;
            },
        };
    }

    void refreshed(DiskImageInstallModel& model)
    {
        const int before = listings;
        model.refresh();
        ASSERT_TRUE(eventually([&] { return listings > before && !model.candidates().isEmpty() == mounted.load() && model.candidates().value(0).plan.has_value() == mounted.load(); }));
    }

    QTemporaryDir folder;
    MountedImage image;
    std::atomic<int> listings = 0;
    std::atomic<bool> mounted = true;
    std::atomic<bool> attachable = true;
    std::atomic<bool> ejectable = true;
    std::atomic<bool> trashable = true;
    AppSignature signature = AppSignature::unsignedApp();
    std::mutex infoLock;
    QHash<QString, BundleInfo> infos;
    QStringList checked; // under infoLock
    QStringList trashed;
    QStringList registered;
    QSet<QString> running;
    QList<InstallPlan> asked;
    bool answer = true;
    // Runs inside every check, on the queue.
    std::function<void(const QString& path, const std::function<bool()>& stopped)> holdsChecks;
};

} // namespace

TEST_F(InstallModelTest, OnlyTheNewestListingIsKept)
{
    DiskImageInstallModel model(dependencies());
    int changes = 0;
    QObject::connect(&model, &DiskImageInstallModel::changed, [&] { ++changes; });
    model.refresh();
    mounted = false;
    model.refresh();
    ASSERT_TRUE(eventually([&] { return listings == 2 && changes == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(model.images().isEmpty());
}

TEST_F(InstallModelTest, AFreshInstallEjectsTheImageTrashesItsFileAndSaysWhere)
{
    DiskImageInstallModel model(dependencies());
    refreshed(model);
    const InstallCandidate candidate = model.candidates().value(0);
    EXPECT_EQ(candidate.version, "1.3");
    model.install(candidate);
    ASSERT_TRUE(eventually([&] { return !model.isWorking(); }));
    const QString installed = folder.filePath("Applications/Foo.AppImage");
    EXPECT_EQ(model.message(), "Installed Foo in " + folder.filePath("Applications") + ".");
    EXPECT_EQ(model.lastInstalled(), installed);
    EXPECT_EQ(registered, QStringList{installed});
    EXPECT_EQ(trashed, QStringList{image.imagePath});
    EXPECT_TRUE(QFileInfo(installed).isExecutable());
    ASSERT_TRUE(eventually([&] { return model.images().isEmpty(); }));
}

TEST_F(InstallModelTest, TheSignatureIsCheckedAgainAsItInstalls)
{
    signature = AppSignature::signedApp("Ann <ann@example.org>");
    DiskImageInstallModel model(dependencies());
    refreshed(model);
    const InstallCandidate candidate = model.candidates().value(0);
    ASSERT_EQ(candidate.signature, signature);

    const struct {
        AppSignature now;
        const char* reason;
    } cases[] = {
        {AppSignature::invalidApp("it does not match the app's contents"), "it does not match the app's contents"},
        {AppSignature::unsignedApp(), "it changed since it was checked"},
    };
    for (const auto& c : cases) {
        signature = c.now; // altered after the listing
        const qsizetype checksBefore = [&] {
            std::lock_guard lock(infoLock);
            return checked.size();
        }();
        model.install(candidate);
        ASSERT_TRUE(eventually([&] { return !model.isWorking(); }));
        EXPECT_EQ(model.message(), QStringLiteral("The app's signature does not check out (%1). It may have been altered, so it was not installed.")
                                       .arg(QString::fromLatin1(c.reason)));
        EXPECT_EQ(asked.size(), 1 + (&c - cases)) << "the person agreed to a signed app";
        // What is checked is the copy that would run, in its hidden place
        // (the listing that follows the last install may check the volume's
        // app in between).
        std::lock_guard lock(infoLock);
        const QStringList since = checked.mid(checksBefore);
        EXPECT_TRUE(std::any_of(since.cbegin(), since.cend(), [&](const QString& path) {
            return path.startsWith(folder.filePath("Applications/.Foo.AppImage.tessary-"));
        })) << since.join(u' ').toStdString();
    }
    EXPECT_TRUE(registered.isEmpty());
    EXPECT_TRUE(QDir(folder.filePath("Applications")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(trashed.isEmpty());
}

TEST_F(InstallModelTest, NotesOfTheImageFollowTheSuccessSentence)
{
    struct Case {
        bool trashesImage;
        bool ejectable;
        bool trashable;
        QString ending;
        int trashes;
    };
    const Case cases[] = {
        {false, true, true, ".", 0},
        {true, false, true, ". The disk image is still open; something is using it.", 0},
        {true, true, false, ". The disk image could not be moved to the Trash.", 1},
    };
    for (const Case& each : cases) {
        QFile::remove(folder.filePath("Applications/Foo.AppImage"));
        trashed.clear();
        mounted = true;
        ejectable = each.ejectable;
        trashable = each.trashable;
        DiskImageInstallModel model(dependencies());
        model.setTrashesImage(each.trashesImage);
        refreshed(model);
        model.install(model.candidates().value(0));
        ASSERT_TRUE(eventually([&] { return !model.isWorking(); }));
        EXPECT_TRUE(model.message().value_or("").endsWith(each.ending)) << model.message().value_or("").toStdString();
        EXPECT_EQ(trashed.size(), each.trashes) << each.ending.toStdString();
    }
}

TEST_F(InstallModelTest, AnInstallPlansAgainAndRefusesWithoutAsking)
{
    write(folder.filePath("Applications/Foo.AppImage"), "old");
    infos.insert(folder.filePath("Applications/Foo.AppImage"), BundleInfo{"org.example.Foo", "1.2"});
    DiskImageInstallModel model(dependencies());
    refreshed(model);
    const InstallCandidate candidate = model.candidates().value(0);
    EXPECT_TRUE(candidate.isReplace());

    // Started since the listing.
    running.insert(folder.filePath("Applications/Foo.AppImage"));
    model.install(candidate);
    EXPECT_EQ(model.message(), "Foo is running. Quit it, then install.");
    running.clear();

    InstallCandidate altered = candidate;
    altered.signature = AppSignature::invalidApp("unreadable");
    model.install(altered);
    EXPECT_EQ(model.message(), "The app's signature does not check out (unreadable). It may have been altered, so it was not installed.");
    EXPECT_TRUE(asked.isEmpty());

    InstallCandidate unplanned = candidate;
    unplanned.plan.reset();
    model.install(unplanned);
    EXPECT_TRUE(asked.isEmpty());

    answer = false;
    model.install(candidate);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], (InstallPlan{folder.filePath("Applications/Foo.AppImage"), true, "1.2", "1.3", false}));
    EXPECT_EQ(model.message(), "The app's signature does not check out (unreadable). It may have been altered, so it was not installed.")
        << "a cancel changes nothing";
    EXPECT_FALSE(model.isWorking());
}

TEST_F(InstallModelTest, OpeningAndEjectingSayWhatWentWrong)
{
    DiskImageInstallModel model(dependencies());
    attachable = false;
    mounted = false;
    model.open(folder.filePath("Licence.img"));
    EXPECT_EQ(model.message(), "Opening Licence.img…");
    EXPECT_TRUE(model.isWorking());
    ASSERT_TRUE(eventually([&] { return !model.isWorking(); }));
    EXPECT_EQ(model.message(), InstallError::couldNotMount().description());

    // A chosen AppImage stays listed as its own image.
    attachable = true;
    write(folder.filePath("Tool.AppImage"), "tool");
    model.open(folder.filePath("Tool.AppImage"));
    ASSERT_TRUE(eventually([&] { return !model.candidates().isEmpty(); }));
    EXPECT_FALSE(model.message());
    EXPECT_EQ(model.candidates()[0].app, folder.filePath("Tool.AppImage"));

    mounted = true;
    ejectable = false;
    model.ejectAll(image);
    ASSERT_TRUE(eventually([&] { return model.message().has_value(); }));
    EXPECT_EQ(model.message(), "volume is in use and was not ejected.");
}

// A quit while the copy is being checked stops the check (gpgv's input ends)
// and removes the hidden copy, rather than waiting for the check or leaving it.
TEST_F(InstallModelTest, DroppingTheModelStopsAnInstallAndLeavesNoHiddenCopy)
{
    std::atomic<bool> checkingCopy = false;
    std::atomic<bool> sawStop = false;
    holdsChecks = [&](const QString& path, const std::function<bool()>& stopped) {
        if (!QFileInfo(path).fileName().startsWith(u'.'))
            return;
        checkingCopy = true;
        for (int wait = 0; wait < 5000 && !stopped(); ++wait)
            QThread::msleep(1);
        sawStop = stopped();
    };
    auto model = std::make_unique<DiskImageInstallModel>(dependencies());
    refreshed(*model);
    model->install(model->candidates().value(0));
    ASSERT_TRUE(eventually([&] { return checkingCopy.load(); }));
    EXPECT_TRUE(QDir(folder.filePath("Applications")).entryList(QDir::Files | QDir::Hidden).size() == 1);
    model.reset();
    EXPECT_TRUE(sawStop);
    EXPECT_TRUE(QDir(folder.filePath("Applications")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(registered.isEmpty());
}
