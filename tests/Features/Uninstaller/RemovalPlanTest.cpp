#include "Features/Uninstaller/RemovalPlan.h"

#include "Features/Uninstaller/InstalledAppListing.h"
#include "Features/Uninstaller/LeftoverScanner.h"
#include "Features/Uninstaller/UninstallReviewModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Uninstaller::AppLeftover;
using Features::Uninstaller::AppOwner;
using Features::Uninstaller::InstalledApp;
using Features::Uninstaller::InstalledAppListing;
using Features::Uninstaller::LeftoverPlaces;
using Features::Uninstaller::LeftoverScanner;
using Features::Uninstaller::RemovalPlan;
using Features::Uninstaller::UninstallReviewModel;

namespace {

QStringList pathsOf(const QList<AppLeftover>& items)
{
    QStringList paths;
    for (const AppLeftover& item : items)
        paths.append(item.path);
    return paths;
}

const AppLeftover entry = AppLeftover::at(QStringLiteral("/entry.desktop"), AppLeftover::Kind::menuEntry);
const AppLeftover icon = AppLeftover::at(QStringLiteral("/icon.png"), AppLeftover::Kind::icon);

InstalledApp appOwnedBy(AppOwner owner)
{
    return {QStringLiteral("org.example.Editor"), QStringLiteral("Editor"), QStringLiteral("/app"), {}, {}, owner, {entry, icon}};
}

bool putPlanFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

TEST(RemovalPlan, MovesExactlyWhatTheReviewListsOfAnAppImageWhoseEntryNamesAFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.path();
    const QString image = home + QStringLiteral("/Applications/Shots.AppImage");
    const QString entry = home + QStringLiteral("/.local/share/applications/appimagekit-shots.desktop");
    const QString settings = home + QStringLiteral("/.config/org.example.Shots/rc");
    for (const QString& file : {image, entry, settings, home + QStringLiteral("/Pictures/holiday.jpg")})
        ASSERT_TRUE(putPlanFile(file));
    // The entry an integration tool wrote names the pictures folder as its icon.
    const QList<InstalledApp> apps = InstalledAppListing::list(
        {{QStringLiteral("appimagekit-shots"), entry, QStringLiteral("Shots"), image, {}, home + QStringLiteral("/Pictures")}},
        {{image, QStringLiteral("org.example.Shots"), QStringLiteral("Shots"), {}}}, {}, {});
    ASSERT_EQ(apps.size(), 1);
    const InstalledApp& shots = apps.first();

    const QList<AppLeftover> listed = LeftoverScanner::scan(shots, LeftoverPlaces::forHome(home, {}));
    EXPECT_EQ(pathsOf(listed), (QStringList{image, entry, QFileInfo(settings).path()}));
    UninstallReviewModel review;
    review.applyDefaults(shots, listed);
    const QList<AppLeftover> chosen = review.chosenItems(listed);
    EXPECT_EQ(review.confirmationTitle(), QStringLiteral("Move 3 items to the Trash?"));

    const RemovalPlan plan = RemovalPlan::make(chosen, shots, false);
    EXPECT_EQ(pathsOf(plan.toMove), pathsOf(chosen)) << "what moves is what the review listed and the person chose";
    EXPECT_FALSE(pathsOf(plan.toMove).contains(home + QStringLiteral("/Pictures")));
}

TEST(RemovalPlan, KeepsTheAppWhenOpenOrPackagedAndMovesTheRest)
{
    const QList<AppLeftover> withApp{AppLeftover::at(QStringLiteral("/app"), AppLeftover::Kind::application),
        AppLeftover::at(QStringLiteral("/cache"), AppLeftover::Kind::cache),
        AppLeftover::at(QStringLiteral("/config"), AppLeftover::Kind::preferences)};
    const QList<AppLeftover> dataOnly = withApp.mid(1);
    const QList<AppLeftover> withCompanions = withApp + QList<AppLeftover>{entry, icon};
    const struct {
        AppOwner owner;
        bool running;
        QList<AppLeftover> items;
        QStringList moved;
        const char* refusal;
        bool refusedAsRunning;
    } cases[] = {
        // Only what was chosen: companions the review did not list stay.
        {AppOwner::appImage, false, withApp, {"/app", "/cache", "/config"}, nullptr, false},
        {AppOwner::appImage, false, withCompanions, {"/app", "/cache", "/config", "/entry.desktop", "/icon.png"}, nullptr, false},
        {AppOwner::appImage, true, withCompanions, {"/cache", "/config"},
            "Editor is open, so it was left alone. Quit it and try again.", true},
        {AppOwner::ownEntry, true, dataOnly, {"/cache", "/config"}, nullptr, false},
        {AppOwner::flatpak, false, withApp, {"/cache", "/config"},
            "Editor was installed by Flatpak, so it was left alone. Remove it there.", false},
        {AppOwner::snap, true, withApp, {"/cache", "/config"},
            "Editor was installed by Snap, so it was left alone. Remove it there.", false},
        {AppOwner::package, false, withApp, {"/cache", "/config"},
            "Editor was installed by the package manager, so it was left alone. Remove it there.", false},
        {AppOwner::package, false, dataOnly, {"/cache", "/config"}, nullptr, false},
    };
    for (const auto& c : cases) {
        const RemovalPlan plan = RemovalPlan::make(c.items, appOwnedBy(c.owner), c.running);
        EXPECT_EQ(pathsOf(plan.toMove), c.moved);
        EXPECT_EQ(plan.refusal, c.refusal ? std::optional(QString::fromLatin1(c.refusal)) : std::nullopt);
        EXPECT_EQ(plan.refusedAsRunning, c.refusedAsRunning);
        EXPECT_EQ(plan.movesApplication, c.items.size() >= 3);
    }
}

TEST(RemovalPlan, OutcomeNamesTheFailuresUnlessARefusalStands)
{
    EXPECT_EQ(RemovalPlan::outcome(std::nullopt, {}), std::nullopt);
    EXPECT_EQ(RemovalPlan::outcome(std::nullopt, {QStringLiteral("Editor"), QStringLiteral("editor.conf")}),
        QStringLiteral("Could not move Editor, editor.conf to the Trash."));
    EXPECT_EQ(RemovalPlan::outcome(QStringLiteral("Editor is open."), {QStringLiteral("x")}),
        QStringLiteral("Editor is open."));
}
