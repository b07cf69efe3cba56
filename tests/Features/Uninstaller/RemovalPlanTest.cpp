#include "Features/Uninstaller/RemovalPlan.h"

#include <gtest/gtest.h>

using Features::Uninstaller::AppLeftover;
using Features::Uninstaller::AppOwner;
using Features::Uninstaller::InstalledApp;
using Features::Uninstaller::RemovalPlan;

namespace {

QStringList pathsOf(const QList<AppLeftover>& items)
{
    QStringList paths;
    for (const AppLeftover& item : items)
        paths.append(item.path);
    return paths;
}

InstalledApp appOwnedBy(AppOwner owner)
{
    return {QStringLiteral("org.example.Editor"), QStringLiteral("Editor"), QStringLiteral("/app"), {}, {}, owner,
        {QStringLiteral("/entry.desktop"), QStringLiteral("/icon.png")}};
}

} // namespace

TEST(RemovalPlan, KeepsTheAppWhenOpenOrPackagedAndMovesTheRest)
{
    const QList<AppLeftover> withApp{AppLeftover::at(QStringLiteral("/app"), AppLeftover::Kind::application),
        AppLeftover::at(QStringLiteral("/cache"), AppLeftover::Kind::cache),
        AppLeftover::at(QStringLiteral("/config"), AppLeftover::Kind::preferences)};
    const QList<AppLeftover> dataOnly = withApp.mid(1);
    const struct {
        AppOwner owner;
        bool running;
        QList<AppLeftover> items;
        QStringList moved;
        const char* refusal;
        bool refusedAsRunning;
    } cases[] = {
        {AppOwner::appImage, false, withApp, {"/app", "/cache", "/config", "/entry.desktop", "/icon.png"}, nullptr, false},
        {AppOwner::appImage, true, withApp, {"/cache", "/config"},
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
        EXPECT_EQ(plan.movesApplication, c.items.size() == 3);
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
