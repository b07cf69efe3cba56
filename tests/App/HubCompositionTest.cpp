#include "App/Composition.h"
#include "Core/Settings/Defaults.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Favourites/FavouritesStore.h"
#include "Shell/Hub/HubRegistry.h"
#include "Support/QtPrinters.h"
#include "Support/TemporaryHome.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Overlays/HUD.h"
#include "UI/Settings/SettingsWindowController.h"

#include <QApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

void open(const Shell::HubRegistry& hub, const QString& id)
{
    for (const Shell::HubDestination& destination : hub.all()) {
        if (destination.id == id)
            return destination.open();
    }
    ADD_FAILURE() << "no destination " << id.toStdString();
}

} // namespace

// The hub's places as the application composes them reach its windows, and
// its tools.
TEST(HubComposition, PlacesReachTheWindowsAndTheTools)
{
    TemporaryHome home;
    // Fakes of its own: what another test stored does not reach it.
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    QStringList said;
    composition.hud().island = [&](const QString& text, const QString&, const QColor&) { return said.append(text), true; };

    open(composition.hub(), QStringLiteral("window.processes"));
    EXPECT_EQ(composition.mainWindow().entered(), Shell::MainDestination::processes);
    open(composition.hub(), QStringLiteral("tool.settings.Permissions"));
    ASSERT_TRUE(composition.settingsWindow().window());
    EXPECT_TRUE(composition.settingsWindow().window()->isVisible());
    EXPECT_EQ(composition.settingsWindow().currentPane(), QStringLiteral("permissions"));

    // The camera tool toggles the floating preview.
    const auto cameraPreview = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("cameraPreview"))
                return window;
        }
        return static_cast<QWidget*>(nullptr);
    };
    open(composition.hub(), QStringLiteral("tool.camera"));
    ASSERT_TRUE(cameraPreview());
    EXPECT_TRUE(cameraPreview()->isVisible());
    open(composition.hub(), QStringLiteral("tool.camera"));
    EXPECT_FALSE(cameraPreview()->isVisible());
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();

    EXPECT_FALSE(composition.defaults().favouriteIds());
    EXPECT_EQ(composition.favourites().ids().size(), 9);
    EXPECT_EQ(composition.defaults().favouriteIds(), composition.favourites().ids());
    EXPECT_EQ(&composition.favourites(), &composition.favourites());
}

// Each tile reads the state of the feature behind it: with every feature in
// the build none says it is not set up, and the clipboard's follows its history.
TEST(HubComposition, TilesSayTheirFeaturesOwnState)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const auto requirement = [&](const QString& id) -> std::optional<QString> {
        for (const Shell::HubDestination& destination : composition.hub().all())
            if (destination.id == id)
                return destination.requirement();
        ADD_FAILURE() << "no destination " << id.toStdString();
        return std::nullopt;
    };
    QStringList notSetUp;
    // Updates come with the system's packages: that one is true.
    for (const Shell::HubDestination& destination : composition.hub().all())
        if (destination.requirement() == Shell::HubRegistry::notSetUp && destination.id != QLatin1String("tool.update"))
            notSetUp.append(destination.id);
    EXPECT_TRUE(notSetUp.isEmpty()) << notSetUp.join(u' ').toStdString();

    EXPECT_EQ(requirement(QStringLiteral("tool.clipboard")), std::nullopt) << "history is on by default";
    EXPECT_EQ(requirement(QStringLiteral("tool.scratchpad")), std::nullopt);
    composition.defaults().store().setObject(QStringLiteral("clipboard.historyEnabled"), false);
    EXPECT_EQ(requirement(QStringLiteral("tool.clipboard")), Shell::HubRegistry::switchedOff);
}
